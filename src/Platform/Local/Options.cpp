/*
 * Turns command-line text into checked values. ParseOptions splits the arguments into names and
 * string values, and the other functions convert one such value each: a size, a number, a date, a
 * JSON file or the service settings. Failures come back as false or as a one-line error text, and
 * the number, size and date parsers write their results only on success. The table in Choices
 * supplies both the service defaults and the check of what was given.
 */
#include "Platform/Local/Options.hpp"

#include "Engine/Core/DateTime.hpp"
#include "Engine/Core/JsonText.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace Platform {

// The pointer leads into Values, so it lasts no longer than this object and its entry. A flag that
// was given yields a pointer to an empty string, an absent option null.
const std::string* ParsedOptions::Find(std::string_view name) const {
    auto it = Values.find(name);
    return it == Values.end() ? nullptr : &it->second;
}

// Stops at the first error and leaves the options read before it in Values, so callers look at
// Ok() first.
ParsedOptions ParseOptions(std::span<const std::string> args, std::span<const OptionSpec> known) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A lone "--" is refused here as well, and so is a single-dash form such as "-s".
        if (!arg.starts_with("--") || arg.size() == 2) {
            parsed.Error = fmt::format("unexpected argument '{}'", arg);
            return parsed;
        }
        std::string_view name = arg;
        std::string_view inlineValue;
        bool hasInline = false;
        // Only the first '=' splits: "--file=a=b" gives the name "--file" and the value "a=b".
        if (auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : known)
            if (candidate.Name == name)
                spec = &candidate;
        if (!spec) {
            parsed.Error = fmt::format("unknown option '{}'", name);
            return parsed;
        }
        if (parsed.Has(name)) {
            parsed.Error = fmt::format("'{}' is given twice", name);
            return parsed;
        }
        std::string value;
        if (spec->TakesValue) {
            if (hasInline) {
                // The next argument counts as the value unless it starts with "--", so "-5" is
                // taken. A value that does start with "--" has to be given inline.
                value = inlineValue;
            } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
                value = args[++i];
            } else {
                parsed.Error = fmt::format("'{}' needs a value", name);
                return parsed;
            }
            // Catches "--seed=" and an empty argument after the name.
            if (value.empty()) {
                parsed.Error = fmt::format("'{}' needs a value", name);
                return parsed;
            }
        } else if (hasInline) {
            parsed.Error = fmt::format("'{}' takes no value", name);
            return parsed;
        }
        // Flags are stored too, with an empty value, so that Has() finds them and the check for
        // repeats covers them.
        parsed.Values.emplace(std::string(name), std::move(value));
    }
    return parsed;
}

namespace {
struct ServiceChoices {
    const char* Key;
    std::vector<const char*> Values; // the first is the default
};
// The same keys and values stand in the table that ServiceModes::Parse checks against; a choice
// added to one has to be added to the other.
const std::array<ServiceChoices, 5>& Choices() {
    static const std::array<ServiceChoices, 5> choices{{
        {"ads", {"ok", "no-fill", "silent", "show-fails"}},
        {"remote", {"ok", "fails", "silent"}},
        {"consent", {"not-required", "required", "fails", "silent"}},
        {"check", {"ok", "fails", "silent"}},
        {"notifications", {"granted", "denied"}},
    }};
    return choices;
}

bool ReadJsonFile(const std::string& path, std::string_view option, nlohmann::json& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("{}: cannot read '{}'", option, path);
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string why;
    std::optional<nlohmann::json> parsed = Engine::ParseJsonText(text.str(), why);
    if (!parsed) {
        error = fmt::format("{}: '{}' does not read: {}", option, path, why);
        return false;
    }
    out = std::move(*parsed);
    if (!out.is_object()) {
        error = fmt::format("{}: '{}' must hold one JSON object", option, path);
        return false;
    }
    return true;
}

// The first character must be a digit because from_chars would accept a minus sign for an int. The
// end check refuses leftovers such as the "a" of "12a", and a number too large for an int comes
// back as an error.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

// "1080x1920" splits at the first 'x' into 1080 and 1920. "1080x1920x3" fails, since the second
// part "1920x3" is not read to its end.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    int w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h))
        return false;
    constexpr int Min = 16, Max = 16384;
    if (w < Min || h < Min || w > Max || h > Max)
        return false;
    width = w;
    height = h;
    return true;
}

bool ParseUnsigned(std::string_view text, std::uint64_t& value) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    std::uint64_t parsed = 0;
    // One past the largest value, 18446744073709551616, is reported as out of range instead of
    // wrapping to 0.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

bool ReadJsonObjectFile(const std::string& path, std::string_view option, nlohmann::json& out, std::string& error) {
    return ReadJsonFile(path, option, out, error);
}

bool ParseDateTime(const std::string& text, Engine::DateTime& out) {
    Engine::DateTime parsed;
    // The parsed date is printed again and must begin with the given text, so a date that the
    // parser moved to another day is refused. A bare "2026-01-15" passes because only its own ten
    // characters are compared.
    if (!Engine::DateTime::Parse(text, parsed) || parsed.ToIso().compare(0, text.size(), text) != 0)
        return false;
    out = parsed;
    return true;
}

nlohmann::json DefaultServices() {
    nlohmann::json services = nlohmann::json::object();
    for (const auto& choice : Choices())
        services[choice.Key] = choice.Values.front();
    return services;
}

// Starts from the defaults and overlays what was given: {"ads": "no-fill"} changes that one key.
// After an error `services` may hold part of the input and is not meant for use.
bool ReadServices(const nlohmann::json& given, nlohmann::json& services, std::string& error) {
    services = DefaultServices();
    if (!given.is_object()) {
        error = "--services must be one JSON object";
        return false;
    }
    for (const auto& [key, value] : given.items()) {
        const ServiceChoices* choice = nullptr;
        for (const auto& candidate : Choices())
            if (key == candidate.Key)
                choice = &candidate;
        if (!choice) {
            error = fmt::format("--services: unknown service '{}'", key);
            return false;
        }
        bool known = false;
        // A value that is not a string skips the loop and ends in the same error as an unknown
        // word.
        if (value.is_string())
            for (const char* allowed : choice->Values)
                known = known || value.get<std::string>() == allowed;
        if (!known) {
            // Joins the choices for the message, for example "ok|fails|silent".
            std::string allowed;
            for (const char* option : choice->Values)
                allowed += fmt::format("{}{}", allowed.empty() ? "" : "|", option);
            error = fmt::format("--services: '{}' must be one of {}, got {}", key, allowed, value.dump());
            return false;
        }
        services[key] = value;
    }
    return true;
}

} // namespace Platform
