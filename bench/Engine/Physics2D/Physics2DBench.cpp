// 100 bodies in a box. A frame is one pass of the frame loop at 60 frames a second, so five frames in six run one
// 0.02 s physics step; every body has a contact listener, so the events' cost is counted too.
#include "Engine/Core/Time.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <random>

using namespace Engine;

namespace {
struct Counter : Component, ContactListener2D {
    int Events = 0;
    void OnContactBegin(const Contact2D&) override { ++Events; }
    void OnContactStay(const Contact2D&) override { ++Events; }
    void OnContactEnd(const Contact2D&) override { ++Events; }
};

// New random speeds, so the bouncing box never settles however long the run.
void Stir(std::mt19937& random) {
    std::uniform_real_distribution<float> speed(-4, 4);
    for (Rigidbody2D* body : Scenes::Current().Root().GetAllInChildren<Rigidbody2D>())
        body->SetVelocity({speed(random), speed(random)});
}

// Walls around a 10 x 10 box and 100 bodies, half circles and half boxes, in a grid. Bouncing: no gravity, no friction,
// full bounce at any speed and random speeds, stirred now and then; otherwise a pile that has settled under gravity.
void BuildBox(bool bouncing) {
    Scenes::Register("Bench", [bouncing](Node& root) {
        const struct {
            Vec2 At, Size;
        } walls[] = {{{0, -5.5f}, {12, 1}}, {{0, 5.5f}, {12, 1}}, {{-5.5f, 0}, {1, 12}}, {{5.5f, 0}, {1, 12}}};
        for (const auto& wall : walls) {
            Node& node = root.AddChild("Wall");
            node.SetLocalPosition(wall.At);
            node.Add<BoxCollider2D>().SetSize(wall.Size);
        }
        for (int i = 0; i < 100; ++i) {
            Node& node = root.AddChild("Body");
            node.SetLocalPosition(Vec2(-4.5f + 0.95f * static_cast<float>(i % 10), -4.5f + 0.95f * (i / 10)));
            node.Add<Rigidbody2D>();
            const PhysicsMaterial2D material{.Friction = bouncing ? 0.0f : 0.4f, .Bounce = bouncing ? 1.0f : 0.0f};
            if (i % 2) {
                auto& circle = node.Add<CircleCollider2D>();
                circle.SetRadius(0.3f);
                circle.SetMaterial(material);
            } else {
                auto& box = node.Add<BoxCollider2D>();
                box.SetSize({0.55f, 0.55f});
                box.SetMaterial(material);
            }
            node.Add<Counter>();
        }
    });
    Physics2D::SetGravity(bouncing ? Vec2(0) : Physics2D::DefaultGravity);
    Physics2D::SetBounceThreshold(bouncing ? 0 : Physics2D::DefaultBounceThreshold);
    Scenes::Load("Bench");
    Runtime::Frame(0);
    if (bouncing) {
        std::mt19937 random(7);
        Stir(random);
    }
    for (int i = 0; i < 300; ++i) // settle, or get going
        Runtime::Frame(Time::FrameSeconds);
}

void HundredBodiesFrame(benchmark::State& state, bool bouncing) {
    BuildBox(bouncing);
    std::mt19937 random(11);
    int frames = 0;
    for (auto _ : state) {
        Runtime::Frame(Time::FrameSeconds);
        if (bouncing && ++frames % 120 == 0) {
            state.PauseTiming();
            Stir(random);
            state.ResumeTiming();
        }
    }
    int events = 0;
    for (Counter* counter : Scenes::Current().Root().GetAllInChildren<Counter>())
        events += counter->Events;
    state.counters["events/frame"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    Scenes::UnloadAll();
}

void HundredBodiesStep(benchmark::State& state) {
    BuildBox(true);
    std::mt19937 random(13);
    int steps = 0;
    for (auto _ : state) {
        Physics2D::Simulate(0.02f);
        if (++steps % 100 == 0) {
            state.PauseTiming();
            Stir(random);
            state.ResumeTiming();
        }
    }
    Scenes::UnloadAll();
}
} // namespace

BENCHMARK_CAPTURE(HundredBodiesFrame, Bouncing, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HundredBodiesFrame, SettledPile, false)->Unit(benchmark::kMillisecond);
BENCHMARK(HundredBodiesStep)->Unit(benchmark::kMillisecond);
