// The engine's frame under load, and the driver's speed against real time.

#include "bench/Bench.hpp"

#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace {

using namespace Engine;

// Moves its node on a small circle every frame, as a sprite of a busy game scene would.
class Orbit final : public Component {
public:
    explicit Orbit(float phase) : phase_(phase) {}

protected:
    void OnFrame() override {
        phase_ += Time::Delta() * 2.0f;
        GetNode().SetLocalPosition(Vec2(centre_.x + std::cos(phase_) * 0.5f, centre_.y + std::sin(phase_) * 0.5f));
    }
    void OnCreate() override { centre_ = Vec2(GetNode().LocalPosition()); }

private:
    float phase_;
    Vec2 centre_{0};
};

int sceneSprites = 0;

// One atlas of 16 cells, as a game's sprites share their set's page.
const std::shared_ptr<Texture>& Atlas() {
    static const std::shared_ptr<Texture> atlas = Texture::Create(Image::Filled(256, 256, Colors::White));
    return atlas;
}

// N moving sprites in five sorting orders: one in twenty a body bouncing in a box, the others moved by a component;
// a quarter of them also scaled by a looping tween.
void BuildLoadScene(Node& root) {
    root.AddChild("Camera").Add<Camera>().HalfHeight = 10;
    const struct {
        Vec2 At, Size;
    } walls[] = {{{0, -5.5f}, {12, 1}}, {{0, 5.5f}, {12, 1}}, {{-5.5f, 0}, {1, 12}}, {{5.5f, 0}, {1, 12}}};
    for (const auto& wall : walls) {
        Node& node = root.AddChild("Wall");
        node.SetLocalPosition(wall.At);
        node.Add<BoxCollider2D>().SetSize(wall.Size);
    }
    // No gravity and full bounce: the bodies keep moving for as long as the benchmark runs.
    const PhysicsMaterial2D bouncy{.Friction = 0, .Bounce = 1};
    Random random(7);
    const int bodies = sceneSprites / 20;
    for (int i = 0; i < sceneSprites; ++i) {
        Node& node = root.AddChild(fmt::format("Sprite{}", i));
        if (i < bodies) {
            // A grid inside the box, as many to a row as fit.
            const int perRow = 14;
            node.SetLocalPosition(Vec2(-4.6f + 0.7f * float(i % perRow), -4.6f + 0.7f * float(i / perRow % 14)));
            auto& body = node.Add<Rigidbody2D>();
            auto& circle = node.Add<CircleCollider2D>();
            circle.SetRadius(0.15f);
            circle.SetMaterial(bouncy);
            body.SetVelocity({random.Range(-4.0f, 4.0f), random.Range(-4.0f, 4.0f)});
        } else {
            node.SetLocalPosition(Vec2(float(i % 40) * 0.25f - 5, float(i / 40) * 0.2f - 8));
            node.Add<Orbit>(float(i) * 0.37f);
        }
        auto& sprite = node.Add<SpriteRenderer>();
        const float u = float(i % 4) / 4, v = float((i / 4) % 4) / 4;
        sprite.Frame = {
            .Texture = Atlas().get(), .UvMin = {u, v}, .UvMax = {u + 0.25f, v + 0.25f}, .Size = {0.3f, 0.3f}};
        sprite.SortingOrder = i % 5;
        if (i % 4 == 0)
            Tweens::Scale(node, 1.3f, 0.4f + 0.001f * float(i)).Loops(-1, LoopKind::Yoyo);
    }
}

// Opens the scene; returns the milliseconds its scene change took.
double LoadScene(Platform::Driver& driver, int nodes) {
    sceneSprites = nodes;
    Physics2D::SetGravity(Vec2(0));
    Physics2D::SetBounceThreshold(0);
    SceneManager::Register("BenchEngineFrame", BuildLoadScene);
    SceneManager::Load("BenchEngineFrame");
    driver.TakeStats();
    driver.RunFrames(2);
    return driver.TakeStats()["scene_ms"].get<double>();
}

// One driver frame (no rasterising) of a scene of N moving sprites, N/4 tweens and N/20 bodies. The figures are the
// driver's own frame_ms: main-thread CPU time of the frame, draw list built but not rasterised.
void EngineFrame(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const int nodes = static_cast<int>(state.range(0));
    const double sceneMs = LoadScene(driver, nodes);
    for (auto _ : state)
        driver.RunFrames(1);
    const Platform::Json stats = driver.TakeStats();
    const double p50 = stats["frame_ms"]["p50"], p99 = stats["frame_ms"]["p99"];
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["tweens"] = stats["tweens"].get<double>();
    state.SetComplexityN(nodes);
    std::optional<double> drawCalls;
    if (stats.contains("draw_calls"))
        drawCalls = stats["draw_calls"].get<double>();
    state.counters["draw_calls"] = drawCalls.value_or(0);
    state.counters["scene_ms"] = sceneMs;
    if (nodes == 2000) {
        Bench::Report(
            {.Name = "scene change: to 2000 sprites", .P50Ms = sceneMs, .Budget = "<= 100 ms", .Kept = sceneMs <= 100});
        Bench::Report({.Name = "engine frame: 2000 sprites, 500 tweens, 100 bodies",
                       .P50Ms = p50,
                       .P99Ms = p99,
                       .DrawCalls = drawCalls,
                       .Budget = "p99 <= 1 ms, <= 10 draw calls",
                       .Kept = p99 <= 1.0 && (!drawCalls || *drawCalls <= 10)});
    }
}

// Virtual seconds per real second while the app runs with no pictures taken, from where it starts.
void DriverSpeed(benchmark::State& state) {
    auto& driver = Bench::Driver();
    constexpr double Seconds = 10;
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        driver.Wait(Seconds);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double speed = Seconds * double(state.iterations()) / wall;
    state.counters["speed"] = speed;
    const Platform::Json stats = driver.TakeStats();
    Bench::Report({.Name = fmt::format("driver speed, app from start ('{}')", driver.SceneName()),
                   .P50Ms = stats["frame_ms"]["p50"].get<double>(),
                   .P99Ms = stats["frame_ms"]["p99"].get<double>(),
                   .Speed = speed,
                   .Budget = ">= 50x real time",
                   .Kept = speed >= 50});
}

} // namespace

// The speed row first, while the app is still where it starts.
BENCHMARK(DriverSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EngineFrame)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
