/*
 * Checks a delivered document against its default and the declared ranges, and builds a copy in
 * which refused parts are replaced. Walk goes down both documents together and extends a dotted
 * path at each step; at a number, that path picks the range the number is checked against.
 * Refusals are only collected for the caller, and logging them is a separate call that remembers
 * what it has logged. ReadsAsGiven() serves a later stage, comparing a document with what a typed
 * model made of it.
 */
#include "Systems/RemoteModel.hpp"

#include "Engine/Core/Log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <mutex>
#include <set>

namespace Zintworks::ZintTools {

using Engine::Json;

namespace {
// Splits at the first dot: "Leagues.*.Stars" gives "Leagues" and leaves "*.Stars" in rest. Without
// a dot the whole path is the segment and rest is empty. Both views point into the caller's text.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    const auto dot = path.find('.');
    const std::string_view head = path.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    return head;
}

// One segment against one of a pattern, where '*' stands for any run of characters ("Bot*Speed").
bool SegmentMatches(std::string_view want, std::string_view have) {
    const auto star = want.find('*');
    if (star == std::string_view::npos)
        return want == have;
    const std::string_view head = want.substr(0, star);
    if (have.substr(0, head.size()) != head)
        return false;
    want.remove_prefix(star + 1);
    have.remove_prefix(head.size());
    // Tries each length the star could cover. For "Bot*Speed" against "BotMaxSpeed", "Speed" is
    // compared with "MaxSpeed", "axSpeed", "xSpeed" and then "Speed", which matches. Including
    // skip == have.size() lets a star at the end cover everything left, or nothing.
    for (std::size_t skip = 0; skip <= have.size(); ++skip)
        if (SegmentMatches(want, have.substr(skip)))
            return true;
    return false;
}

std::string Join(const std::string& path, std::string_view member) {
    return path.empty() ? std::string(member) : path + "." + std::string(member);
}

const char* KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: return "a document";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "a truth value";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::null: return "null";
    default: return "something else";
    }
}

// Any number may stand for any other here, so that 3 can arrive where the default is 3.0. Whether
// a fraction is allowed is decided later, in CheckRemoteNumber().
bool SameKind(const Json& value, const Json& model) {
    if (model.is_number())
        return value.is_number();
    return value.type() == model.type();
}

struct Walk {
    const RemoteRanges& Ranges;
    std::vector<std::string>& Refused;

    // A part the default does not show (a new entry of a map, an optional part): only its declared ranges apply.
    Json Open(const Json& value, const std::string& path) {
        if (value.is_object() || value.is_array()) {
            Json out = value;
            for (auto& [member, field] : out.items())
                field = Open(field, Join(path, value.is_array() ? std::string_view("*") : std::string_view(member)));
            return out;
        }
        if (value.is_number())
            if (const RemoteRange* declared = FindRemoteRange(Ranges, path)) {
                std::string why;
                // No default shows whether this number should be whole, so fractions pass.
                if (!CheckRemoteNumber(value.get<double>(), false, *declared, why)) {
                    Refused.push_back(fmt::format("{}: {}", path, why));
                    const double number = value.get<double>();
                    // With no default to fall back on, the number is moved to the nearest bound:
                    // 25 in a range of 0 to 10 becomes 10. One that is not finite becomes the
                    // minimum.
                    return Json(std::isfinite(number) ? std::clamp(number, declared->Min, declared->Max)
                                                      : declared->Min);
                }
            }
        return value;
    }

    Json Conform(const Json& value, const Json& model, const std::string& path) {
        // A null default tells nothing about the type, so only declared ranges can apply below it.
        if (model.is_null())
            return Open(value, path);
        if (!SameKind(value, model)) {
            Refused.push_back(fmt::format("{}: {} where {} belongs", path.empty() ? "the document" : path,
                                          KindOf(value), KindOf(model)));
            // The default replaces the whole part, with everything the delivered value held below
            // it.
            return model;
        }
        if (model.is_object()) {
            // The copy starts from the delivered members: unknown ones are kept, and ones found
            // only in the default are not added.
            Json out = value;
            for (auto& [member, field] : out.items()) {
                const auto it = model.find(member);
                field = it != model.end() ? Conform(field, *it, Join(path, member)) : Open(field, Join(path, member));
            }
            return out;
        }
        if (model.is_array()) {
            Json out = value;
            for (std::size_t i = 0; i < out.size(); ++i) {
                // An element is judged by the default at its own position, and past the default's
                // end by the first one. With a default of [1, 2], a refused third element becomes
                // 1. An empty default list gives null, which leads to Open().
                const Json& element = i < model.size() ? model[i] : (model.empty() ? Json() : model[0]);
                // Elements carry "*" in the path instead of their index, so a pattern has to name
                // them with a star too.
                out[i] = Conform(out[i], element, Join(path, "*"));
            }
            return out;
        }
        if (model.is_number()) {
            const RemoteRange* declared = FindRemoteRange(Ranges, path);
            std::string why;
            const bool whole = model.is_number_integer() || model.is_number_unsigned();
            const std::optional<RemoteRange> range = declared ? std::optional<RemoteRange>(*declared) : std::nullopt;
            if (!CheckRemoteNumber(value.get<double>(), whole, range, why)) {
                Refused.push_back(fmt::format("{}: {}", path, why));
                return model;
            }
            // 5.0 passes as whole, and is stored as 5 so that it keeps the default's integer form.
            if (whole && value.is_number_float())
                return Json(static_cast<long long>(value.get<double>()));
        }
        return value;
    }
};
} // namespace

bool RemotePathMatches(std::string_view pattern, std::string_view path) {
    for (;;) {
        std::string_view patternRest, pathRest;
        const std::string_view want = FirstSegment(pattern, patternRest);
        // "**" needs at least one segment to stand for: "Prices.**" names "Prices.Small.Cost" but
        // not "Prices" itself.
        if (want == "**")
            return true;
        const std::string_view have = FirstSegment(path, pathRest);
        if (!SegmentMatches(want, have))
            return false;
        const bool patternEnds = pattern.find('.') == std::string_view::npos;
        const bool pathEnds = path.find('.') == std::string_view::npos;
        // Both must end together, so "Leagues.*" does not name "Leagues.3.Stars".
        if (patternEnds || pathEnds)
            return patternEnds && pathEnds;
        pattern = patternRest;
        path = pathRest;
    }
}

// Order matters where patterns overlap: a narrow one must be declared before a wide one that also
// matches. The pointer is into ranges and lives no longer than its elements.
const RemoteRange* FindRemoteRange(const RemoteRanges& ranges, std::string_view path) {
    for (const RemoteRange& range : ranges)
        if (RemotePathMatches(range.Path, path))
            return &range;
    return nullptr;
}

Json ConformRemoteDocument(const Json& delivered, const Json& defaults, const RemoteRanges& ranges,
                           std::vector<std::string>& refused) {
    return Walk{ranges, refused}.Conform(delivered, defaults, "");
}

std::optional<double> CheckRemoteNumber(double value, bool whole, const std::optional<RemoteRange>& range,
                                        std::string& why) {
    // This must come before the range test, because NaN compares false with both bounds and would
    // pass it.
    if (!std::isfinite(value)) {
        why = "not a finite number";
        return std::nullopt;
    }
    if (whole && value != std::floor(value)) {
        why = fmt::format("{} is not a whole number", value);
        return std::nullopt;
    }
    // A declared range takes the place of the type's bounds, and both ends are allowed. The lowest
    // float is -FLT_MAX, as FLT_MIN is the smallest positive normal value.
    const double min = range ? range->Min : whole ? static_cast<double>(INT_MIN) : -static_cast<double>(FLT_MAX);
    const double max = range ? range->Max : whole ? static_cast<double>(INT_MAX) : static_cast<double>(FLT_MAX);
    if (value < min || value > max) {
        why = fmt::format("{} is outside {} to {}", value, min, max);
        return std::nullopt;
    }
    return value;
}

bool ReadsAsGiven(const Json& given, const Json& readBack) {
    if (given.is_object()) {
        if (!readBack.is_object())
            return false;
        // Members the model did not keep are passed over; only those it wrote back are compared.
        for (const auto& [member, value] : given.items())
            if (const auto it = readBack.find(member); it != readBack.end() && !ReadsAsGiven(value, *it))
                return false;
        return true;
    }
    if (given.is_array()) {
        if (!readBack.is_array() || readBack.size() != given.size())
            return false;
        for (std::size_t i = 0; i < given.size(); ++i)
            if (!ReadsAsGiven(given[i], readBack[i]))
                return false;
        return true;
    }
    if (given.is_number() && readBack.is_number()) {
        const double a = given.get<double>(), b = readBack.get<double>();
        // The tolerance grows with the numbers. 0.1 kept as a float comes back about 1.5e-9 off,
        // well within the 1e-7 allowed at that size.
        return a == b || std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
    }
    // A value the model keeps in another form (a colour as text, an enumeration by name) is the model's business.
    return given.type() != readBack.type() || given == readBack;
}

namespace {
std::mutex refusalsMutex;
std::set<std::string, std::less<>>& LoggedRefusals() {
    static std::set<std::string, std::less<>> logged;
    return logged;
}
} // namespace

void ForgetLoggedRefusals() {
    std::lock_guard lock(refusalsMutex);
    LoggedRefusals().clear();
}

void LogRefusedOnce(std::string_view what, std::string_view key, std::string_view why) {
    auto& logged = LoggedRefusals();
    // The reason is part of the entry, so the same key refused for another reason is logged again.
    const std::string entry = fmt::format("{}|{}|{}", what, key, why);
    {
        std::lock_guard lock(refusalsMutex);
        // Testing and inserting under one lock lets just one of several threads log the same
        // refusal.
        if (!logged.insert(entry).second)
            return;
    }
    Engine::Log::Warning("{} '{}' refused ({}); using its default.", what, key, why);
}

} // namespace Zintworks::ZintTools
