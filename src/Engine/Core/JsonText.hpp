#pragma once
// The one reader of JSON text that comes from outside the program (remote values, command-line files, saves, driver
// requests, the notification schedule): it refuses text longer than its size limit, nesting deeper than its depth
// limit, and numbers beyond the range of a double, each with a one-line reason, and never throws.
//
//     std::string why;
//     if (auto value = Engine::ParseJsonText(text, why)) ... else Log::Warning("... {}", why);

#include "Engine/Core/Json.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct JsonTextLimits {
    std::size_t MaxBytes = 4u << 20;
    int MaxDepth = 64;
};

std::optional<Json> ParseJsonText(std::string_view text, std::string& error, JsonTextLimits limits = {});

// How deep `text` nests its arrays and objects (strings skipped); stops counting past `stop`.
int JsonTextDepth(std::string_view text, int stop);

} // namespace Engine
