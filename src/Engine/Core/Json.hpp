#pragma once
// JSON forms of the engine's value types, so that models and saved values can hold them directly.
// A date-time is its tick count; vectors and colours are arrays.

#include "Engine/Core/DateTime.hpp"
#include "Engine/Core/Math.hpp"

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::json;

inline void to_json(Json& json, const DateTime& time) {
    json = time.Ticks;
}
inline void from_json(const Json& json, DateTime& time) {
    time.Ticks = json.get<std::int64_t>();
}

inline void to_json(Json& json, const Color& c) {
    json = Json::array({c.R, c.G, c.B, c.A});
}
inline void from_json(const Json& json, Color& c) {
    if (json.is_string()) {
        c = Color::Hex(json.get<std::string>().c_str());
        return;
    }
    c = {json.at(0).get<float>(), json.at(1).get<float>(), json.at(2).get<float>(),
         json.size() > 3 ? json.at(3).get<float>() : 1.0f};
}

} // namespace Engine

namespace glm {
inline void to_json(nlohmann::json& json, const vec2& v) {
    json = nlohmann::json::array({v.x, v.y});
}
inline void from_json(const nlohmann::json& json, vec2& v) {
    v = {json.at(0).get<float>(), json.at(1).get<float>()};
}
inline void to_json(nlohmann::json& json, const vec3& v) {
    json = nlohmann::json::array({v.x, v.y, v.z});
}
inline void from_json(const nlohmann::json& json, vec3& v) {
    v = {json.at(0).get<float>(), json.at(1).get<float>(), json.size() > 2 ? json.at(2).get<float>() : 0.0f};
}
} // namespace glm
