// The cost of path finding on arenas like the games': baking, re-baking with moving obstacles, path and nearest-point
// queries, and whole frames of agents that re-plan while obstacles move.
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Navigation/NavAgent.hpp"
#include "Engine/Navigation/NavMesh.hpp"
#include "Engine/Navigation/NavObstacle.hpp"
#include "Engine/Navigation/NavSurface.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace Engine;

namespace {

// A round arena 16 across, walled by a ring of 48 boxes, with a pond, 10 crates and 12 rocks and trees: the size of
// a busy shooter map.
NavArea ShooterArena() {
    NavArea area;
    area.Walk(NavShape::Circle({0, 0}, 8.4f), 64);
    for (int k = 0; k < 48; ++k) {
        float a = 360.0f * static_cast<float>(k) / 48;
        Vec2 at = Vec2(std::cos(a * DegToRad), std::sin(a * DegToRad)) * 8.0f;
        area.Block(NavShape::Box(at, {1.2f, 0.4f}, a + 90));
    }
    area.Block({{-2, -5}, {1, -6}, {3, -4.5f}, {2.5f, -3}, {-1, -3.2f}});
    Random random(11);
    for (int i = 0; i < 10; ++i)
        area.Block(NavShape::Box({random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f)}, {0.8f, 0.8f},
                                 random.Range(0.0f, 90.0f)));
    for (int i = 0; i < 12; ++i)
        area.Block(NavShape::Circle({random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f)}, random.Range(0.3f, 0.6f)),
                   12);
    return area;
}

// A small round arena with eight beams on a hub, as the rotating laser map has.
NavArea LaserArena() {
    NavArea area;
    area.Walk(NavShape::Circle({0, 0}, 3.2f), 48);
    return area;
}

std::vector<NavShape> Beams(float angle) {
    std::vector<NavShape> beams;
    for (int k = 0; k < 8; ++k) {
        float a = angle + 45.0f * static_cast<float>(k);
        Vec2 direction(std::cos(a * DegToRad), std::sin(a * DegToRad));
        beams.push_back(NavShape::Box(direction * 1.6f, {3.2f, 0.25f}, a));
    }
    return beams;
}

// Four crates pushed about the shooter arena.
std::vector<NavShape> MovingCrates(float time) {
    std::vector<NavShape> crates;
    for (int k = 0; k < 4; ++k) {
        float phase = time + 1.6f * static_cast<float>(k);
        crates.push_back(NavShape::Box({4 * std::cos(phase), 4 * std::sin(phase * 0.7f)}, {0.8f, 0.8f}, phase * 30));
    }
    return crates;
}

void CountMesh(benchmark::State& state, const NavMesh& mesh) {
    std::size_t corners = 0;
    for (const NavRing& ring : mesh.Outlines())
        corners += ring.size();
    state.counters["cells"] = mesh.CellCount();
    state.counters["outline corners"] = static_cast<double>(corners);
}

// Everything from the area: growing the walls by the radius, then the cells.
void BakeShooterArena(benchmark::State& state) {
    NavArea area = ShooterArena();
    NavMesh mesh;
    for (auto _ : state) {
        mesh = NavMeshBaker(area, {.AgentRadius = 0.3f}).Bake();
        benchmark::DoNotOptimize(mesh);
    }
    CountMesh(state, mesh);
}
BENCHMARK(BakeShooterArena)->Unit(benchmark::kMicrosecond);

// What a moving obstacle costs: cutting four crates out of the grown area and cutting the cells again.
void RebakeWithMovingCrates(benchmark::State& state) {
    NavMeshBaker baker(ShooterArena(), {.AgentRadius = 0.3f});
    NavMesh mesh;
    float time = 0;
    for (auto _ : state) {
        time += 0.1f;
        mesh = baker.Bake(MovingCrates(time));
        benchmark::DoNotOptimize(mesh);
    }
    CountMesh(state, mesh);
}
BENCHMARK(RebakeWithMovingCrates)->Unit(benchmark::kMicrosecond);

void RebakeWithTurningBeams(benchmark::State& state) {
    NavMeshBaker baker(LaserArena(), {.AgentRadius = 0.25f});
    NavMesh mesh;
    float angle = 0;
    for (auto _ : state) {
        angle += 1.7f;
        mesh = baker.Bake(Beams(angle));
        benchmark::DoNotOptimize(mesh);
    }
    CountMesh(state, mesh);
}
BENCHMARK(RebakeWithTurningBeams)->Unit(benchmark::kMicrosecond);

// Paths between random points of the shooter arena: most go round several things.
void PathsAcrossShooterArena(benchmark::State& state) {
    NavMesh mesh = NavMeshBaker(ShooterArena(), {.AgentRadius = 0.3f}).Bake(MovingCrates(0));
    Random random(5);
    std::vector<std::pair<Vec2, Vec2>> queries;
    while (queries.size() < 256) {
        Vec2 a{random.Range(-7.0f, 7.0f), random.Range(-7.0f, 7.0f)};
        Vec2 b{random.Range(-7.0f, 7.0f), random.Range(-7.0f, 7.0f)};
        if (mesh.Contains(a) && mesh.Contains(b) && glm::length(a - b) > 6)
            queries.emplace_back(a, b);
    }
    std::size_t i = 0, corners = 0, found = 0;
    for (auto _ : state) {
        auto [a, b] = queries[i++ % queries.size()];
        NavPath path = mesh.FindPath(a, b);
        corners += path.Corners.size();
        found += path.Found();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners a path"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    CountMesh(state, mesh);
}
BENCHMARK(PathsAcrossShooterArena)->Unit(benchmark::kMicrosecond);

// The bombardment bot's query: the mesh point nearest to a random point within 1 unit.
void NearestPoints(benchmark::State& state) {
    NavMesh mesh = NavMeshBaker(ShooterArena(), {.AgentRadius = 0.3f}).Bake();
    Random random(3);
    for (auto _ : state) {
        Vec2 p{random.Range(-8.0f, 8.0f), random.Range(-8.0f, 8.0f)};
        benchmark::DoNotOptimize(mesh.Nearest(p, 1));
    }
}
BENCHMARK(NearestPoints)->Unit(benchmark::kMicrosecond);

// Whole frames of a scene: four agents chasing destinations that change five times a second, over a surface whose
// four crates move every frame (rebuilt ten times a second), with the rebuilds on a background task (argument 1) or
// in the frame (0). The time is the main thread's frame; background work is waited for after it, as the driver does.
// Reports the 99th percentile and the worst frame too.
void FramesOfAgentsAndMovingCrates(benchmark::State& state) {
    SceneManager::Register("NavigationBench", [](Node&) {});
    SceneManager::Load("NavigationBench");
    Runtime::SetPhysicsEnabled(false);
    Runtime::SetRasterise(false);
    Runtime::Frame(Time::FrameSeconds);
    Node& root = SceneManager::Current().Root();
    NavSurface& surface = root.AddChild("Surface").Add<NavSurface>(ShooterArena());
    surface.Settings.AgentRadius = 0.3f;
    surface.BakeInBackground = state.range(0) != 0;
    surface.Mesh();
    std::vector<NavObstacle*> crates;
    for (int k = 0; k < 4; ++k)
        crates.push_back(&root.AddChild("Crate").Add<NavObstacle>(NavShape::Box({0, 0}, {0.8f, 0.8f})));
    std::vector<NavAgent*> agents;
    Random random(9);
    for (int k = 0; k < 4; ++k) {
        Node& node = root.AddChild("Agent");
        node.SetLocalPosition(Vec3(-6 + 4 * k, 0.5f, 0));
        NavAgent& agent = node.Add<NavAgent>();
        agent.Radius = 0.3f;
        agent.Speed = 3;
        agents.push_back(&agent);
    }
    int frame = 0;
    std::vector<double> frames;
    std::uint64_t versionBefore = surface.Version();
    for (auto _ : state) {
        float time = static_cast<float>(frame) * Time::FrameSeconds;
        std::vector<NavShape> at = MovingCrates(time);
        for (int k = 0; k < 4; ++k) {
            crates[k]->GetNode().SetLocalPosition(Vec3(at[k].Center, 0));
            crates[k]->GetNode().SetRotationZ(at[k].AngleDegrees);
        }
        if (frame % 12 == 0)
            for (NavAgent* agent : agents)
                agent->SetDestination({random.Range(-7.0f, 7.0f), random.Range(-7.0f, 7.0f)});
        auto begin = std::chrono::steady_clock::now();
        Runtime::Frame(Time::FrameSeconds);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1000);
        Tasks::WaitIdle();
        ++frame;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p99 frame ms"] = frames[frames.size() * 99 / 100];
    state.counters["worst frame ms"] = frames.back();
    state.counters["rebuilds"] = static_cast<double>(surface.Version() - versionBefore);
    SceneManager::UnloadAll();
}
BENCHMARK(FramesOfAgentsAndMovingCrates)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600);

} // namespace
