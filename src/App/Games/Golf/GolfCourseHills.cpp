#include "App/Games/Golf/GolfCourses.hpp"

#include <array>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

// HILLS: up the valley over a hill into a dip, then east over a rise into a punchbowl. The hill holds a weak shot on
// its face, the dip at the bend catches the bold one, and the bowl round the flag turns every ball that tops its rim
// down towards the cup; a ball struck too hard climbs the far side and comes back.
GolfLevel& BuildHills(Node& parent) {
    GolfPalette palette;
    palette.Grass = Color::Hex("#7CCB5B");
    palette.GrassStripe = Color::Hex("#71BF51");
    palette.Earth = Color::Hex("#9B6A43");
    palette.Rough = Color::Hex("#5EAA4C");
    palette.Leaves = Color::Hex("#3E9E52");
    palette.Tee = Color::Hex("#4F9A42");
    palette.Flag = Color::Hex("#FFB020");
    GolfCourseKit kit(parent, "HILLS", Color::Hex("#9CD8FF"), Color::Hex("#FFF4DE"), palette);

    constexpr float Crest = 1.6f, Dip = 0.4f, Rim = 1.2f;
    constexpr float Wall = GolfCourseKit::WallHeight, Backstop = 3;
    // The valley, six wide, from the tee over the hill to the dip, then east up to the bowl's rim.
    kit.Flat({-3, -4}, {3, 4}, 0);
    kit.Tee({0, -1}, 0);
    kit.Slope({-3, 4}, {3, 12}, 0, Crest);
    kit.Flat({-3, 12}, {3, 16}, Crest);
    kit.Slope({-3, 16}, {3, 22}, Crest, Dip);
    kit.Flat({-3, 22}, {3, 28}, Dip);
    kit.Slope({3, 22}, {9, 28}, Dip, Rim, true);

    // The bowl: three by three cells of six, falling from the rim to the hole's cell in the middle.
    kit.Slope({9, 22}, {15, 28}, Rim, 0, true);
    kit.HoleTile({15, 22}, {21, 28}, 0, {19, 25.5f});
    kit.Slope({21, 22}, {27, 28}, 0, Rim, true);
    kit.Slope({15, 16}, {21, 22}, Rim, 0);
    kit.Slope({15, 28}, {21, 34}, 0, Rim);
    kit.Ground({Vec3(15, 0, 22), Vec3(15, Rim, 16), Vec3(9, Rim, 16), Vec3(9, Rim, 22)});
    kit.Ground({Vec3(21, 0, 22), Vec3(27, Rim, 22), Vec3(27, Rim, 16), Vec3(21, Rim, 16)});
    kit.Ground({Vec3(15, 0, 28), Vec3(9, Rim, 28), Vec3(9, Rim, 34), Vec3(15, Rim, 34)});
    kit.Ground({Vec3(21, 0, 28), Vec3(21, Rim, 34), Vec3(27, Rim, 34), Vec3(27, Rim, 28)});

    // The valley's walls, each standing on the lowest ground beside it and reaching over the highest.
    kit.Wall({-3.2f, -4.2f}, {3.2f, -4.2f}, 0);
    for (float side : {-3.2f, 3.2f}) {
        kit.Wall({side, -4.2f}, {side, 4}, 0);
        kit.Wall({side, 4}, {side, 12}, 0, Crest + Wall);
        kit.Wall({side, 12}, {side, 16}, Crest);
        kit.Wall({side, 16}, {side, 21.8f}, Dip, Crest - Dip + Wall);
    }
    kit.Wall({-3.2f, 21.8f}, {-3.2f, 28.2f}, Dip);
    // A tall fence behind the dip stops a ball that flies off the crest; it drops back into the dip.
    kit.Wall({-3.2f, 28.2f}, {3.2f, 28.2f}, Dip, Backstop);
    kit.Wall({3.2f, 28.2f}, {8.8f, 28.2f}, Dip, Rim - Dip + Wall);
    kit.Wall({3.2f, 21.8f}, {8.8f, 21.8f}, Dip, Rim - Dip + Wall);
    // The bowl's, on its rim.
    kit.Wall({8.8f, 15.8f}, {27.2f, 15.8f}, Rim);
    kit.Wall({27.2f, 15.8f}, {27.2f, 34.2f}, Rim);
    kit.Wall({27.2f, 34.2f}, {8.8f, 34.2f}, Rim);
    kit.Wall({8.8f, 34.2f}, {8.8f, 28.2f}, Rim);
    kit.Wall({8.8f, 21.8f}, {8.8f, 15.8f}, Rim);

    // Rolling country round it: trees on the low land, bushes along the valley, and far hills.
    constexpr float Land = -1.5f;
    const std::array<Vec3, 17> trees{{{-7, 0, 5},
                                      {-7.5f, 8, 5.5f},
                                      {-6.5f, 15, 4.5f},
                                      {-7, 22, 6},
                                      {-6, 29, 5},
                                      {7, 2, 5.5f},
                                      {6.5f, 10, 4.5f},
                                      {-1, 32, 5.5f},
                                      {5.5f, 33, 6},
                                      {12, 38, 5},
                                      {20, 38.5f, 6.5f},
                                      {26.5f, 37.5f, 5},
                                      {31, 20, 6},
                                      {31.5f, 29, 5},
                                      {14, 12, 5.5f},
                                      {22, 11.5f, 6},
                                      {-2, -8, 5.5f}}};
    for (const Vec3& tree : trees)
        kit.Tree({tree.x, tree.y}, Land, tree.z);
    const std::array<Vec3, 6> bushes{{{-4.6f, -2, 1.1f},
                                      {4.8f, -1, 1.3f},
                                      {-4.8f, 11, 1.2f},
                                      {4.7f, 16, 1.0f},
                                      {-4.5f, 25, 1.3f},
                                      {10.5f, 14, 1.1f}}};
    for (const Vec3& bush : bushes)
        kit.Bush({bush.x, bush.y}, Land, bush.z);
    const std::array<Vec3, 5> hills{{{-24, 36, 14}, {44, 26, 16}, {12, 62, 22}, {-28, 4, 12}, {24, 0, 11}}};
    for (const Vec3& hill : hills)
        kit.Hillock({hill.x, hill.y}, Land, hill.z, palette.Rough.Lerp(palette.Grass, 0.35f));
    kit.Route({{0, 24}, {12, 25}});
    return kit.Finish();
}

} // namespace Zintworks::Duomino::Golf
