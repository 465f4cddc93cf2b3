#include "App/Games/Golf/GolfCourses.hpp"

#include <array>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

// LAKE: the flag stands on the far shore of a lake, beyond its east arm. Straight ahead a ramp at the water's edge
// throws a firm shot over it; a shot too soft for the far bank drops in and goes back. The safe way goes round the
// lake's west shore in a few more strokes. Cut the corner to the flag and the east arm has you again.
GolfLevel& BuildLake(Node& parent) {
    GolfPalette palette;
    palette.Grass = Color::Hex("#6CC766");
    palette.GrassStripe = Color::Hex("#62BB5C");
    palette.Earth = Color::Hex("#7E5A45");
    palette.Rough = Color::Hex("#4E9E6A");
    palette.Water = Color::Hex("#3AA0E8");
    palette.Wall = Color::Hex("#EFE7DA");
    palette.Leaves = Color::Hex("#2F9466");
    palette.Tee = Color::Hex("#4A9C4C");
    palette.Flag = Color::Hex("#FF5C8A");
    GolfCourseKit kit(parent, "LAKE", Color::Hex("#A9E3F5"), Color::Hex("#FFF0D8"), palette);

    // The land lies 1.5 below the lowest of the course, the foot of the walls in the water.
    constexpr float Ramp = 0.8f, Surface = -0.6f, Land = Surface - 0.05f - 1.5f;
    constexpr float Wall = GolfCourseKit::WallHeight;
    // Columns: W [-9, -3] the shore path, C [-3, 3] the line over the water, E [3, 9] the lake's east arm.
    kit.Flat({-9, -4}, {-3, 4}, 0);
    kit.Flat({-3, -4}, {3, 4}, 0);
    kit.Tee({0, -1}, 0);
    kit.Flat({-9, 4}, {-3, 5}, 0);
    kit.Flat({-3, 4}, {3, 5}, 0);
    kit.Flat({-9, 5}, {-3, 8}, 0);
    kit.Slope({-3, 5}, {3, 8}, 0, Ramp);
    kit.Flat({-9, 8}, {-3, 14}, 0);
    kit.Water({-3, 8}, {3, 14}, Surface);
    kit.Water({3, 4}, {9, 22}, Surface);
    kit.Flat({-9, 14}, {-3, 22}, 0);
    kit.Flat({-3, 14}, {3, 22}, 0);
    kit.Flat({-9, 22}, {-3, 28}, 0);
    kit.Flat({-3, 22}, {3, 28}, 0);
    kit.HoleTile({3, 22}, {9, 28}, 0, {6, 25.5f});
    // The banks that hold the lake in where no fairway does, under its walls.
    kit.Flat({3, 3}, {10, 4}, 0);
    kit.Flat({9, 4}, {10, 28}, 0);

    // Round it all.
    kit.Wall({-9.2f, -4.2f}, {3.2f, -4.2f}, 0);
    kit.Wall({-9.2f, -4.2f}, {-9.2f, 28.2f}, 0);
    kit.Wall({-9.2f, 28.2f}, {9.2f, 28.2f}, 0);
    kit.Wall({9.2f, 3.8f}, {9.2f, 28.2f}, 0);
    kit.Wall({3.2f, -4.2f}, {3.2f, 3.8f}, 0);
    kit.Wall({3.2f, 3.8f}, {9.2f, 3.8f}, 0);
    // The ramp's sides, and the shore path's edge along the water.
    kit.Wall({3.2f, 3.8f}, {3.2f, 8}, Surface, Ramp + Wall - Surface);
    kit.Wall({-3, 5}, {-3, 8}, 0, Ramp + Wall);
    kit.Wall({-3, 8}, {-3, 14}, Surface, Wall - Surface);
    // The far banks, for a ball that falls short of them.
    kit.Cliff({-3, 14}, {3, 14}, Surface, 0);
    kit.Cliff({3, 14}, {3, 22}, Surface, 0);
    kit.Cliff({3, 22}, {9, 22}, Surface, 0);

    kit.Rock({-7.4f, 25.6f}, 0, {1.3f, 0.9f, 1.1f}, 25);
    kit.Rock({-1.8f, 26.4f}, 0, {1.0f, 0.7f, 0.9f}, -15);

    // The shore round the course: reeds by the water, rocks, and trees.
    const std::array<Vec3, 16> trees{{{-12.5f, -3, 5.5f},
                                      {-13, 5, 6},
                                      {-12.5f, 13, 5},
                                      {-13.5f, 21, 6.5f},
                                      {-12, 29, 5},
                                      {-5, 32, 6},
                                      {3, 32.5f, 5.5f},
                                      {11, 32, 6},
                                      {13, 25, 5},
                                      {14, 14, 6.5f},
                                      {13.5f, 5, 5},
                                      {7, -2, 5.5f},
                                      {-3, -8, 6},
                                      {6, -7.5f, 5},
                                      {-19, 15, 7},
                                      {19, 20, 7}}};
    for (const Vec3& tree : trees)
        kit.Tree({tree.x, tree.y}, Land, tree.z);
    const std::array<Vec3, 5> reeds{
        {{10.4f, 6, 1.0f}, {10.6f, 11, 1.2f}, {10.3f, 17, 0.9f}, {4.6f, 2.6f, 0.9f}, {-1.6f, 30, 1.1f}}};
    for (const Vec3& reed : reeds)
        kit.Bush({reed.x, reed.y}, Land, reed.z);
    kit.Rock({11, 23.5f}, Land, {1.6f, 1.5f, 1.4f}, 30);
    kit.Rock({-11, 9}, Land, {1.4f, 1.2f, 1.5f}, -20);
    kit.Route({{-6, 4}, {-6, 20}, {0, 25}});
    return kit.Finish();
}

} // namespace Zintworks::Duomino::Golf
