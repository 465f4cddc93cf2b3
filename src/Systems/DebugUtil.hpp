#pragma once
// Debug lines that show only in the development views (off unless SetVisible(true); the desktop's --debug-lines turns
// them on). Each shape lasts `seconds` of real time, or one frame when 0. Positions are world units.

#include "Engine/Core/Math.hpp"

#include <vector>

namespace Zintworks::ZintTools {

class DebugUtil {
public:
    static void SetVisible(bool visible);
    static bool Visible();

    // A closed outline through the points; nothing for none.
    static void DrawPolygon(Engine::Color color, float seconds, const std::vector<Engine::Vec3>& points);
    static void DrawPolygon(Engine::Color color, const std::vector<Engine::Vec3>& points) {
        DrawPolygon(color, 0, points);
    }
    static void DrawRect(Engine::Color color, float seconds, Engine::Vec3 center, float width, float height);
    static void DrawRect(Engine::Color color, Engine::Vec3 center, float width, float height) {
        DrawRect(color, 0, center, width, height);
    }
    static void DrawRect(Engine::Color color, float seconds, Engine::Vec3 minPoint, Engine::Vec3 maxPoint);
    // 16 segments in the XY plane from angle 0, at the centre's z.
    static void DrawCircle(Engine::Color color, float seconds, Engine::Vec3 center, float radius);
    static void DrawEllipse(Engine::Color color, float seconds, Engine::Vec3 center, float radius1, float radius2);

    // The outlines to be drawn now (for the draw step and for tests).
    static int ShapeCount();
};

} // namespace Zintworks::ZintTools
