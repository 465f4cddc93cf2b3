/*
 * Checks the length and nesting of JSON text with a cheap scan before handing it to the parser,
 * and turns parser exceptions into an error string.
 */
#include "Engine/Core/JsonText.hpp"

#include <fmt/format.h>

namespace Engine {

// Counts brackets without matching their kinds, which is left to the parser. Brackets inside
// strings are ignored, and an escaped quote does not end a string.
int JsonTextDepth(std::string_view text, int stop) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Leaves as soon as the limit is passed, so "[[[" with a stop of 1 returns 2.
            if (++depth > deepest && (deepest = depth) > stop)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> ParseJsonText(std::string_view text, std::string& error, JsonTextLimits limits) {
    if (text.size() > limits.MaxBytes) {
        error = fmt::format("the text is {} bytes long, more than the {} allowed", text.size(), limits.MaxBytes);
        return std::nullopt;
    }
    // Must come before the parse, so that text nested too deeply never reaches it. Exactly
    // MaxDepth levels are accepted.
    if (JsonTextDepth(text, limits.MaxDepth) > limits.MaxDepth) {
        error = fmt::format("the text nests deeper than {} levels", limits.MaxDepth);
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::out_of_range& e) {
        // The parser's own words name the number ("number overflow parsing '1e999'").
        error = fmt::format("a number is out of range: {}", e.what());
    } catch (const Json::exception& e) {
        error = fmt::format("not JSON: {}", e.what());
    }
    return std::nullopt;
}

} // namespace Engine
