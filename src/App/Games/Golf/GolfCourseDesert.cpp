#include "App/Games/Golf/GolfCourses.hpp"

#include "Engine/Render/DrawList.hpp"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace Zintworks::Duomino::Golf {

using namespace Engine;

namespace {

// A cactus of three boxes: the stem and an arm to each side, one higher than the other. One unit tall.
std::shared_ptr<const Mesh3D> CactusMesh() {
    Mesh3D mesh;
    auto add = [&mesh](Vec3 size, Vec3 at) {
        const Mesh3D box = Mesh3D::Box(size);
        const auto base = static_cast<std::uint32_t>(mesh.Positions.size());
        for (const Vec3& p : box.Positions)
            mesh.Positions.push_back(p + at);
        mesh.Normals.insert(mesh.Normals.end(), box.Normals.begin(), box.Normals.end());
        for (std::uint32_t index : box.Indices)
            mesh.Indices.push_back(base + index);
    };
    add({0.22f, 1, 0.22f}, {0, 0.5f, 0});
    add({0.3f, 0.12f, 0.14f}, {0.2f, 0.42f, 0});
    add({0.14f, 0.3f, 0.14f}, {0.3f, 0.6f, 0});
    add({0.26f, 0.12f, 0.14f}, {-0.18f, 0.58f, 0});
    add({0.14f, 0.24f, 0.14f}, {-0.27f, 0.72f, 0});
    return std::make_shared<const Mesh3D>(std::move(mesh));
}

// A mesa: a flat-topped block whose sides lean in, one unit tall and across at its foot.
std::shared_ptr<const Mesh3D> MesaMesh() {
    const std::array<Vec3, 8> k{{{-0.5f, 0, -0.5f},
                                 {0.5f, 0, -0.5f},
                                 {0.5f, 0, 0.5f},
                                 {-0.5f, 0, 0.5f},
                                 {-0.36f, 1, -0.4f},
                                 {0.4f, 1, -0.34f},
                                 {0.34f, 1, 0.4f},
                                 {-0.4f, 1, 0.36f}}};
    std::vector<std::uint32_t> indices;
    const Vec3 centre{0, 0.5f, 0};
    // Each triangle wound counter-clockwise seen from outside, so that its normal faces out.
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 normal = glm::cross(k[b] - k[a], k[c] - k[a]);
        if (glm::dot(normal, (k[a] + k[b] + k[c]) / 3.0f - centre) < 0)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    triangle(4, 5, 6);
    triangle(4, 6, 7);
    for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint32_t j = (i + 1) % 4;
        triangle(i, j, j + 4);
        triangle(i, j + 4, i + 4);
    }
    return std::make_shared<const Mesh3D>(Mesh3D::Triangles(k, indices));
}

} // namespace

// DESERT: bunkers and a green on a mesa. A bunker lies straight ahead of the tee and two more flank the way to the
// ramp, so the first shots weave between them or hop out of the sand. The green stands on the mesa at the top of
// the ramp, ringed by banks that turn a ball struck too hard back towards the flag; one too soft rolls back down.
GolfLevel& BuildDesert(Node& parent) {
    GolfPalette palette;
    palette.Grass = Color::Hex("#9BCB5A");
    palette.GrassStripe = Color::Hex("#90BF50");
    palette.Earth = Color::Hex("#CF8550");
    palette.Sand = Color::Hex("#F3D08F");
    palette.Rough = Color::Hex("#E2AE72");
    palette.Wall = Color::Hex("#F7E3C4");
    palette.WallTop = Color::Hex("#FFF5E4");
    palette.Rock = Color::Hex("#C9764B");
    palette.Leaves = Color::Hex("#4E9C57");
    palette.Tee = Color::Hex("#7BAE45");
    palette.Flag = Color::Hex("#7A5CFF");
    GolfCourseKit kit(parent, "DESERT", Color::Hex("#BFE7F2"), Color::Hex("#FFE6C4"), palette);

    constexpr float Green = 1.0f, Bank = 0.5f, Land = -1.5f;
    constexpr float Wall = GolfCourseKit::WallHeight;
    // Columns: W [-9, -3], C [-3, 3], E [3, 9]; the banks 1.5 wide either side of C on the mesa.
    kit.Flat({-9, -4}, {-3, 4}, 0);
    kit.Flat({-3, -4}, {3, 4}, 0);
    kit.Flat({3, -4}, {9, 4}, 0);
    kit.Tee({0, -1}, 0);
    kit.Flat({-9, 4}, {-3, 10}, 0);
    kit.Sand({-3, 4}, {3, 10}, 0);
    kit.Flat({3, 4}, {9, 10}, 0);
    kit.Sand({-9, 10}, {-3, 16}, 0);
    kit.Flat({-3, 10}, {3, 16}, 0);
    kit.Sand({3, 10}, {9, 16}, 0);
    kit.Slope({-3, 16}, {3, 22}, 0, Green);

    // The mesa: the green and its banks.
    kit.Flat({-3, 22}, {3, 28}, Green);
    kit.HoleTile({-3, 28}, {3, 34}, Green, {0, 31});
    for (float z0 : {22.0f, 28.0f}) {
        kit.Slope({-4.5f, z0}, {-3, z0 + 6}, Green + Bank, Green, true);
        kit.Slope({3, z0}, {4.5f, z0 + 6}, Green, Green + Bank, true);
    }
    kit.Slope({-3, 34}, {3, 35.5f}, Green, Green + Bank);
    kit.Ground({Vec3(-3, Green, 34), Vec3(-3, Green + Bank, 35.5f), Vec3(-4.5f, Green + Bank, 35.5f),
                Vec3(-4.5f, Green + Bank, 34)});
    kit.Ground({Vec3(3, Green, 34), Vec3(4.5f, Green + Bank, 34), Vec3(4.5f, Green + Bank, 35.5f),
                Vec3(3, Green + Bank, 35.5f)});

    // Walls: round the tee and the bunkers, up the ramp's sides, and on the banks' top.
    kit.Wall({-9.2f, -4.2f}, {9.2f, -4.2f}, 0);
    kit.Wall({-9.2f, -4.2f}, {-9.2f, 16.2f}, 0);
    kit.Wall({9.2f, -4.2f}, {9.2f, 16.2f}, 0);
    kit.Wall({-9.2f, 16.2f}, {-3.2f, 16.2f}, 0);
    kit.Wall({3.2f, 16.2f}, {9.2f, 16.2f}, 0);
    for (float side : {-3.2f, 3.2f})
        kit.Wall({side, 16.2f}, {side, 21.8f}, 0, Green + Bank + Wall);
    kit.Wall({-4.7f, 21.8f}, {-3.2f, 21.8f}, 0, Green + Bank + Wall);
    kit.Wall({3.2f, 21.8f}, {4.7f, 21.8f}, 0, Green + Bank + Wall);
    kit.Wall({-4.7f, 21.8f}, {-4.7f, 35.7f}, Green + Bank);
    kit.Wall({4.7f, 21.8f}, {4.7f, 35.7f}, Green + Bank);
    kit.Wall({-4.7f, 35.7f}, {4.7f, 35.7f}, Green + Bank);

    // A cactus stands in the east fairway; rocks guard the ramp's foot.
    const std::shared_ptr<const Mesh3D> cactus = CactusMesh();
    auto addCactus = [&](Vec2 at, float base, float height, float yaw, bool solid) {
        // Solid, only its stem stops the ball; the whole of it hides from the camera.
        Node& node = kit.Scenery("Cactus", cactus, palette.Leaves, {at.x, base, at.y},
                                 {(solid ? 0.25f : 0.7f) * height, height, (solid ? 0.25f : 0.7f) * height}, solid);
        node.SetLocalEuler({0, yaw, 0});
        node.Find("Mesh")->SetLocalScale(Vec3(height));
    };
    addCactus({6, 7}, 0, 2.2f, 30, true);
    kit.Rock({-2.2f, 15.2f}, 0, {0.8f, 0.5f, 0.7f}, 35);
    kit.Rock({2.3f, 15.3f}, 0, {0.7f, 0.45f, 0.8f}, -20);

    // The desert round the course: cacti, boulders and far mesas.
    const std::array<Vec3, 12> cacti{{{-6.5f, -2, 2.6f},
                                      {6.5f, 1, 3.2f},
                                      {-12.5f, 9, 3},
                                      {12.5f, 14, 2.4f},
                                      {-11.5f, 22, 3.4f},
                                      {8.5f, 22, 2.8f},
                                      {-8, 31, 2.6f},
                                      {8.5f, 34, 3.3f},
                                      {-3, 41.5f, 2.9f},
                                      {5, 42, 2.5f},
                                      {-1, -8, 2.8f},
                                      {-14, 36, 3.6f}}};
    for (std::size_t i = 0; i < cacti.size(); ++i)
        addCactus({cacti[i].x, cacti[i].y}, Land, cacti[i].z, static_cast<float>(i) * 47.0f, false);
    kit.Rock({-7, 20.5f}, Land, {1.8f, 1.6f, 1.5f}, 20);
    kit.Rock({7.5f, 28}, Land, {2.2f, 1.8f, 1.9f}, -35);
    kit.Rock({11, 4}, Land, {1.4f, 1.1f, 1.6f}, 10);
    const std::shared_ptr<const Mesh3D> mesa = MesaMesh();
    struct Mesa {
        Vec2 At;
        Vec3 Size;
        float Yaw;
    };
    for (const Mesa& far :
         {Mesa{{-48, 36}, {22, 8, 14}, 20}, Mesa{{50, 22}, {16, 10, 18}, -15}, Mesa{{22, 100}, {34, 13, 18}, 5},
          Mesa{{-42, -6}, {14, 6, 12}, 40}, Mesa{{-34, 86}, {18, 9, 12}, -30}}) {
        Node& node = kit.Scenery("Mesa", mesa, palette.Earth.Lerp(palette.Rough, 0.3f), {far.At.x, Land, far.At.y},
                                 far.Size, false);
        node.SetLocalEuler({0, far.Yaw, 0});
        node.Find("Mesh")->SetLocalScale(far.Size);
    }
    kit.Route({{-6, 7}, {0, 13}, {0, 25}});
    return kit.Finish();
}

} // namespace Zintworks::Duomino::Golf
