#pragma once
// Command-line options as the hosts take them: "--name value" or "--name=value", each host listing the ones it
// knows. Anything else is an error of one line, which the host prints before it exits with 2.

#include "Engine/Core/DateTime.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

struct OptionSpec {
    std::string_view Name; // with the dashes: "--seed"
    bool TakesValue = true;
};

struct ParsedOptions {
    // Option name to its value ("" for a flag).
    std::map<std::string, std::string, std::less<>> Values;
    // Empty when the line was understood; otherwise what is wrong, in one line.
    std::string Error;

    bool Ok() const { return Error.empty(); }
    bool Has(std::string_view name) const { return Values.find(name) != Values.end(); }
    const std::string* Find(std::string_view name) const;
};

// Reads `args` (without the program name) against `known`. An option given twice, one without its value, an unknown
// one and a bare word are all errors.
ParsedOptions ParseOptions(std::span<const std::string> args, std::span<const OptionSpec> known);

// "1080x1920": both sides whole numbers from 16 to 16384.
bool ParseSize(std::string_view text, int& width, int& height);
// A whole number from 0 to 2^64 - 1, digits only.
bool ParseUnsigned(std::string_view text, std::uint64_t& value);

// "2026-01-15T14:20:00" or "2026-01-15", of a date that exists (the 30th of February does not).
bool ParseDateTime(const std::string& text, Engine::DateTime& out);

// Reads a file that must hold one JSON object, for the option `option`; false with a one-line `error` otherwise.
bool ReadJsonObjectFile(const std::string& path, std::string_view option, nlohmann::json& out, std::string& error);

// How each service stand-in behaves, every key present with its default (the first of each choice).
nlohmann::json DefaultServices();
// Checks a --services object and fills in the defaults; false with `error` for an unknown key or value.
bool ReadServices(const nlohmann::json& given, nlohmann::json& services, std::string& error);

} // namespace Platform
