#pragma once
// The declared model of remote values. A remote document is read against its key's default document, which gives
// every field its type, and against the ranges its model declares, which give every number the values it may take:
//
//     struct StacksConfig {
//         float Speed = 1;
//         int Lives = 3;
//         static ZintTools::RemoteRanges Ranges() { return {{"Speed", 0.2, 5}, {"Lives", 1, 9}}; }
//     };
//
// A path names a field by its members, with "*" for any element of a list or any run of characters in a name, and
// "**" for anything below ("Leagues.*.Stars", "Bot*Speed", "Prices.**"). A delivered field of the wrong type, a number
// outside its range (a whole number outside the 32-bit range, a fraction where the default is whole, any number outside
// the float range when nothing narrower is declared) is logged once and the default's field is used; the rest of the
// document still reads. The games declare their fields this way and write no checks of their own.

#include "Engine/Core/Json.hpp"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::ZintTools {

struct RemoteRange {
    std::string Path;
    double Min = 0;
    double Max = 0;
};
using RemoteRanges = std::vector<RemoteRange>;

template <class Model>
concept DeclaresRemoteRanges = requires {
    { Model::Ranges() } -> std::convertible_to<RemoteRanges>;
};

template <class Model>
RemoteRanges RangesOf() {
    if constexpr (DeclaresRemoteRanges<Model>)
        return Model::Ranges();
    else
        return {};
}

// Whether `pattern` ("Leagues.*.Stars") names `path` ("Leagues.3.Stars").
bool RemotePathMatches(std::string_view pattern, std::string_view path);
// The first declared range naming `path`, or none.
const RemoteRange* FindRemoteRange(const RemoteRanges& ranges, std::string_view path);

// `delivered` with every field that does not read against `defaults` and `ranges` replaced by the default's field
// (a refusal is added to `refused` for each, as "path: why"). A document of the wrong shape as a whole is replaced.
Engine::Json ConformRemoteDocument(const Engine::Json& delivered, const Engine::Json& defaults,
                                   const RemoteRanges& ranges, std::vector<std::string>& refused);

// A plain remote number against its range (the type's when none is declared): none, with the reason, when refused.
std::optional<double> CheckRemoteNumber(double value, bool whole, const std::optional<RemoteRange>& range,
                                        std::string& why);

// Whether a model read from `given` says what `given` says: every number, text and truth value of `given` comes back
// from `readBack` the same (numbers to float precision), where `readBack` has that member at all. A whole number
// that turned into another one on its way into a field (1e30 into an int) fails.
bool ReadsAsGiven(const Engine::Json& given, const Engine::Json& readBack);

// Logs a refused remote or saved value once per process and key: "Remote value 'KEY' refused (why); using its
// default." Refusals are warnings: the play goes on with the default.
void LogRefusedOnce(std::string_view what, std::string_view key, std::string_view why);
void ForgetLoggedRefusals();

} // namespace Zintworks::ZintTools
