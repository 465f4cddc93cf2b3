/*
 * Computes the five arenas' outlines, picture sizes and start positions, and picks a start list by
 * player count. Ellipses are sampled directly, while the other plates begin as corner lists that
 * Rounded turns into arcs. Shape then derives the picture's size and the spawns from each outline
 * and its spread, and the finished table is built once and shared.
 */
#include "App/Games/SpinWars/SpinWarsArena.hpp"

#include "Engine/Core/Log.hpp"

#include <cmath>

namespace Zintworks::Duomino::SpinWars {

using namespace Engine;

// The result points into this component's own lists, so it holds only while the arena lives and
// its lists are unchanged. Callers must handle null.
const std::vector<Vec3>* SpinWarsArena::GetStartPositions(int playerCount) const {
    switch (playerCount) {
    case 2: return &SpawnPoints2P;
    case 3: return &SpawnPoints3P;
    case 4: return &SpawnPoints4P;
    default: Log::Error("SpinWars: cannot get start positions for player count: {}", playerCount); return nullptr;
    }
}

namespace {

constexpr float Tau = 6.28318531f;

// Points run counter-clockwise from (a, 0); with 64 of them, number 16 is (0, b). The first point
// is not repeated at the end.
std::vector<Vec2> Ellipse(float a, float b, int points = 64) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points; ++i) {
        const float t = Tau * static_cast<float>(i) / static_cast<float>(points);
        outline.push_back({a * std::cos(t), b * std::sin(t)});
    }
    return outline;
}

// A polygon whose corners are rounded to `radius`, each corner an arc of `segments` steps.
std::vector<Vec2> Rounded(const std::vector<Vec2>& corners, float radius, int segments = 6) {
    std::vector<Vec2> outline;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before the modulo keeps the unsigned index from wrapping below zero at the
        // first corner. Neighbouring corners must differ and must not lie on one line with this
        // one, or the normalised vectors below have no length.
        const Vec2 previous = corners[(i + n - 1) % n], corner = corners[i], next = corners[(i + 1) % n];
        const Vec2 toPrevious = glm::normalize(previous - corner), toNext = glm::normalize(next - corner);
        // Rounding can push the dot product slightly past 1 or -1, where acos gives NaN, hence the
        // clamp.
        const float angle = std::acos(std::clamp(glm::dot(toPrevious, toNext), -1.0f, 1.0f));
        // The arc touches both edges at radius / tan(angle / 2) from the corner. For the square's
        // corner (3.8, 3.8) with radius 0.7 and a right angle, the arc runs from (3.8, 3.1) to
        // (3.1, 3.8) around (3.1, 3.1).
        const Vec2 from = corner + toPrevious * (radius / std::tan(angle / 2));
        const Vec2 to = corner + toNext * (radius / std::tan(angle / 2));
        const Vec2 centre = corner + glm::normalize(toPrevious + toNext) * (radius / std::sin(angle / 2));
        const float start = std::atan2(from.y - centre.y, from.x - centre.x);
        float sweep = std::atan2(to.y - centre.y, to.x - centre.x) - start;
        // atan2 jumps at half a turn, so the sweep is brought back to the short way round: from
        // 180 to -90 degrees gives -270, which becomes 90.
        while (sweep > Tau / 2)
            sweep -= Tau;
        while (sweep < -Tau / 2)
            sweep += Tau;
        for (int k = 0; k <= segments; ++k) {
            const float t = start + sweep * static_cast<float>(k) / static_cast<float>(segments);
            outline.push_back(centre + Vec2(std::cos(t), std::sin(t)) * radius);
        }
    }
    return outline;
}

// The picture is drawn around the outline with room for its lip and shadow below (as the art was made).
Vec2 PictureSizeOf(const std::vector<Vec2>& outline) {
    float halfWidth = 0, halfHeight = 0;
    for (const Vec2 point : outline) {
        halfWidth = std::max(halfWidth, std::abs(point.x));
        halfHeight = std::max(halfHeight, std::abs(point.y));
    }
    return {2 * (halfWidth + 0.1f), 2 * (halfHeight + 0.45f)};
}

SpinWarsArenaShape Shape(std::string name, SpinWarsArenaType type, std::string sprite, std::vector<Vec2> outline,
                         float spread) {
    SpinWarsArenaShape shape;
    shape.Name = std::move(name);
    shape.Type = type;
    shape.Sprite = std::move(sprite);
    // The size must be read before the outline is moved away on the next step.
    shape.PictureSize = PictureSizeOf(outline);
    shape.Outline = std::move(outline);
    // Player order: Blue (bottom left), Red (top right), Green (bottom right), Yellow (top left), as the bars sit.
    const float s = spread;
    // A smaller spread pulls the starts inward on narrow plates: the diamond's 0.85 puts two
    // players at y = -1.87 and 1.87.
    shape.Spawns2P = {{0, -2.2f * s, 0}, {0, 2.2f * s, 0}};
    shape.Spawns3P = {{-1.9f * s, -1.4f * s, 0}, {0, 2.3f * s, 0}, {1.9f * s, -1.4f * s, 0}};
    shape.Spawns4P = {
        {-1.8f * s, -1.8f * s, 0}, {1.8f * s, 1.8f * s, 0}, {1.8f * s, -1.8f * s, 0}, {-1.8f * s, 1.8f * s, 0}};
    return shape;
}

std::vector<Vec2> Pentagon(float radius) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 5; ++i) {
        // Starting at a quarter turn points the first corner straight up; the others follow in
        // steps of 72 degrees.
        const float t = Tau / 4 + Tau / 5 * static_cast<float>(i);
        corners.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
    return Rounded(corners, 0.5f);
}

} // namespace

const std::vector<SpinWarsArenaShape>& SpinWarsArenaShapes() {
    static const std::vector<SpinWarsArenaShape> shapes = {
        Shape("Circle", SpinWarsArenaType::Circle, "SpinWarsArenaCircle", Ellipse(4.0f, 4.0f), 1.0f),
        Shape("Diamond", SpinWarsArenaType::Diamond, "SpinWarsArenaDiamond",
              Rounded({{0, 5.2f}, {-4.1f, 0}, {0, -5.2f}, {4.1f, 0}}, 0.45f), 0.85f),
        Shape("Elipse", SpinWarsArenaType::Elipse, "SpinWarsArenaElipse", Ellipse(4.1f, 4.8f), 1.0f),
        Shape("Pentagon", SpinWarsArenaType::Pentagon, "SpinWarsArenaPentagon", Pentagon(4.4f), 0.95f),
        Shape("Square", SpinWarsArenaType::Square, "SpinWarsArenaSquare",
              Rounded({{3.8f, 3.8f}, {-3.8f, 3.8f}, {-3.8f, -3.8f}, {3.8f, -3.8f}}, 0.7f), 1.0f),
    };
    return shapes;
}

} // namespace Zintworks::Duomino::SpinWars
