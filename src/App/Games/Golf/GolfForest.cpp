#include "App/Games/Golf/GolfCourses.hpp"

#include <array>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

// FOREST: up a bank from the tee, left along the ridge (as the tee faces it) and back up to the flag, round a pond in
// the bend that a bold shot carries. A bunker waits past the ridge for a ball struck too hard, a rock guards the far
// corner, and the trees stand round it all.
GolfLevel& BuildForest(Node& parent) {
    GolfPalette palette;
    palette.Grass = Color::Hex("#63C054");
    palette.GrassStripe = Color::Hex("#59B44B");
    palette.Rough = Color::Hex("#2F6E3A");
    palette.Leaves = Color::Hex("#2E8B4A");
    GolfCourseKit kit(parent, "FOREST", Color::Hex("#BFE6F2"), Color::Hex("#FFF3DC"), palette);

    constexpr float Ridge = 1.0f;
    // Cells of six: columns A [-3, 3], B [3, 9], C [9, 15]; rows by z.
    kit.Flat({-3, -4}, {3, 10}, 0);
    kit.Tee({0, -1}, 0);
    kit.Slope({-3, 10}, {3, 16}, 0, Ridge);
    kit.Flat({-3, 16}, {3, 22}, Ridge);
    kit.Flat({3, 16}, {9, 22}, Ridge);
    kit.Flat({9, 16}, {15, 22}, Ridge);
    kit.Sand({-3, 22}, {3, 28}, Ridge);
    kit.Water({3, 22}, {9, 28}, Ridge - 0.6f);
    kit.Flat({9, 22}, {15, 28}, Ridge);
    kit.Flat({3, 28}, {9, 34}, Ridge);
    kit.HoleTile({9, 28}, {15, 34}, Ridge, {12, 31});

    // The walls round it all.
    kit.Wall({-3.2f, -4.2f}, {3.2f, -4.2f}, 0);
    kit.Wall({-3.2f, -4.2f}, {-3.2f, 10}, 0);
    kit.Wall({3.2f, -4.2f}, {3.2f, 10}, 0);
    kit.Wall({-3.2f, 10}, {-3.2f, 16}, 0, Ridge + GolfCourseKit::WallHeight);
    kit.Wall({3.2f, 10}, {3.2f, 16}, 0, Ridge + GolfCourseKit::WallHeight);
    kit.Wall({-3.2f, 16}, {-3.2f, 28.2f}, Ridge);
    kit.Wall({-3.2f, 28.2f}, {3, 28.2f}, Ridge);
    kit.Wall({3.2f, 15.8f}, {15.2f, 15.8f}, Ridge);
    kit.Wall({15.2f, 15.8f}, {15.2f, 34.2f}, Ridge);
    kit.Wall({15.2f, 34.2f}, {2.8f, 34.2f}, Ridge);
    kit.Wall({2.8f, 34.2f}, {2.8f, 28}, Ridge);

    // Up the bank to the ridge, along it to the bend, then up to the flag.
    kit.Route({{0, 19}, {12, 19}});

    kit.Rock({13.6f, 17.4f}, Ridge, {1.6f, 1.1f, 1.3f}, 20);
    kit.Tree({13.6f, 25.5f}, Ridge, 3.2f, true);

    // The forest round the course, on the land below it.
    constexpr float Land = -1.5f;
    const std::array<Vec3, 22> trees{
        {{-6.5f, -2, 5},    {-7.5f, 4, 6},   {-6, 10, 4.5f},    {-7, 17, 6.5f},  {-6.5f, 24, 5}, {-5.5f, 31, 5.5f},
         {1, 37.5f, 6},     {6, 38, 5},      {11, 38.5f, 6.5f}, {17, 37, 5},     {18.5f, 30, 6}, {19, 23, 5},
         {18.5f, 16, 5.5f}, {12, 12.5f, 6},  {7, 12, 4.5f},     {6.5f, 4, 5.5f}, {6, -4, 5},     {-1, -8.5f, 6},
         {-9.5f, 12, 7},    {-10, 26, 6.5f}, {22, 27, 7},       {14, 42, 7}}};
    for (const Vec3& tree : trees)
        kit.Tree({tree.x, tree.y}, Land, tree.z);
    return kit.Finish();
}

} // namespace Zintworks::Duomino::Golf
