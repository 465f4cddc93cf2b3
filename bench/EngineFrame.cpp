// The engine's frame under load, and the driver's speed against real time.

#include "bench/Bench.hpp"

#include "Engine/Core/Time.hpp"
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

// N moving sprites in five sorting orders, a quarter of them also scaled by a looping tween.
void BuildLoadScene(Node& root) {
    root.AddChild("Camera").Add<Camera>().HalfHeight = 10;
    for (int i = 0; i < sceneSprites; ++i) {
        Node& node = root.AddChild(fmt::format("Sprite{}", i));
        node.SetLocalPosition(Vec2(float(i % 40) * 0.25f - 5, float(i / 40) * 0.2f - 8));
        node.Add<Orbit>(float(i) * 0.37f);
        auto& sprite = node.Add<SpriteRenderer>();
        const float u = float(i % 4) / 4, v = float((i / 4) % 4) / 4;
        sprite.Frame = {
            .Texture = Atlas().get(), .UvMin = {u, v}, .UvMax = {u + 0.25f, v + 0.25f}, .Size = {0.3f, 0.3f}};
        sprite.SortingOrder = i % 5;
        if (i % 4 == 0)
            Tweens::Scale(node, 1.3f, 0.4f + 0.001f * float(i)).Loops(-1, LoopKind::Yoyo);
    }
}

void LoadScene(Platform::Driver& driver, int nodes) {
    sceneSprites = nodes;
    SceneManager::Register("BenchEngineFrame", BuildLoadScene);
    SceneManager::Load("BenchEngineFrame");
    driver.RunFrames(2);
    driver.TakeStats();
}

// One driver frame (no rasterising) of a scene of N moving sprites and N/4 tweens. The figures are the driver's own
// frame_ms: main-thread CPU time of the frame, draw list built but not rasterised.
void EngineFrame(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const int nodes = static_cast<int>(state.range(0));
    LoadScene(driver, nodes);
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
    if (nodes == 2000)
        Bench::Report({.Name = "engine frame: 2000 sprites, 500 tweens",
                       .P50Ms = p50,
                       .P99Ms = p99,
                       .DrawCalls = drawCalls,
                       .Budget = "p99 <= 1 ms, <= 10 draw calls",
                       .Kept = p99 <= 1.0 && (!drawCalls || *drawCalls <= 10)});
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
