// The engine's frame under load, and the driver's speed against real time.

#include "bench/Bench.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Scene/Scene.hpp"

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

int sceneNodes = 0;

void BuildLoadScene(Node& root) {
    for (int i = 0; i < sceneNodes; ++i) {
        Node& node = root.AddChild(fmt::format("Sprite{}", i));
        node.SetLocalPosition(Vec2(float(i % 40) * 0.25f - 5, float(i / 40) * 0.2f - 8));
        node.Add<Orbit>(float(i) * 0.37f);
    }
}

void LoadScene(Platform::Driver& driver, int nodes) {
    sceneNodes = nodes;
    SceneManager::Register("BenchEngineFrame", BuildLoadScene);
    SceneManager::Load("BenchEngineFrame");
    driver.RunFrames(2);
    driver.TakeStats();
}

// One driver frame (no rasterising) of a scene of N moving nodes. The figures are the driver's own frame_ms.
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
    state.SetComplexityN(nodes);
    std::optional<double> drawCalls;
    if (stats.contains("draw_calls"))
        drawCalls = stats["draw_calls"].get<double>();
    if (nodes == 2000)
        Bench::Report({.Name = "engine frame: 2000 moving nodes",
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
