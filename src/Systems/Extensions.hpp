#pragma once
// Changed copies of vectors and colours: each returns a new value and leaves its argument alone.

#include "Engine/Core/Math.hpp"

namespace Zintworks::ZintTools {

struct ColorExtensions {
    static Engine::Color WithAlpha(Engine::Color color, float alpha) { return color.WithAlpha(alpha); }
};

struct Vector2Extensions {
    static Engine::Vec2 WithX(Engine::Vec2 v, float x) { return {x, v.y}; }
    static Engine::Vec2 WithY(Engine::Vec2 v, float y) { return {v.x, y}; }
    // The 3D vector (x, y, z).
    static Engine::Vec3 WithZ(Engine::Vec2 v, float z) { return {v.x, v.y, z}; }
};

struct Vector3Extensions {
    static Engine::Vec3 WithX(Engine::Vec3 v, float x) { return {x, v.y, v.z}; }
    static Engine::Vec3 WithY(Engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    static Engine::Vec3 WithZ(Engine::Vec3 v, float z) { return {v.x, v.y, z}; }
    static Engine::Vec3 WithXY(Engine::Vec3 v, float x, float y) { return {x, y, v.z}; }
    static Engine::Vec3 WithXZ(Engine::Vec3 v, float x, float z) { return {x, v.y, z}; }
    static Engine::Vec3 WithYZ(Engine::Vec3 v, float y, float z) { return {v.x, y, z}; }
};

} // namespace Zintworks::ZintTools
