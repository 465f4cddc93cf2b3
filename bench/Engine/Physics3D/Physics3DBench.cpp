// 22 balls on a table at 0.01 s a step: each stepping with a listener, the bed push of the table's rule, and restirred
// every 100 steps so they never settle.
#include "Engine/Physics3D/Physics3D.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <random>

using namespace Engine;

namespace {
// Attached to each ball so that the measured step includes delivering its contact events.
struct Counter : Component, ContactListener3D {
    int Events = 0;
    void OnContactBegin(const Contact3D&) override { ++Events; }
    void OnContactEnd(const Contact3D&) override { ++Events; }
};

// The returned pointers belong to nodes of the loaded scene, so they must not be used after it is
// unloaded.
std::vector<Rigidbody3D*> BuildTable() {
    SceneManager::Register("Physics3DBench", [](Node&) {});
    SceneManager::Load("Physics3DBench");
    Runtime::Frame(0);
    // Gravity is shared by the process; the benchmark pushes the balls along z itself and restores
    // the default at its end.
    Physics3D::SetGravity({0, 0, 0});
    Node& root = SceneManager::Current().Root();
    auto box = [&](Vec3 at, Vec3 size) {
        Node& node = root.AddChild("Cushion");
        node.SetLocalPosition(at);
        node.Add<BoxCollider3D>().SetSize(size);
        node.Get<BoxCollider3D>()->SetMaterial({.Friction = 0.2f, .Bounce = 0.8f});
    };
    // The bed: centred at z = 1 and 1 thick, its near face lies at z = 0.5. The four cushions
    // leave 20 x 10 inside, since 10.1 - 0.1 = 10 and 5.1 - 0.1 = 5.
    box({0, 0, 1}, {22, 12, 1});
    box({10.1f, 0, 0}, {0.2f, 12, 2});
    box({-10.1f, 0, 0}, {0.2f, 12, 2});
    box({0, 5.1f, 0}, {22, 0.2f, 2});
    box({0, -5.1f, 0}, {22, 0.2f, 2});
    std::vector<Rigidbody3D*> balls;
    for (int i = 0; i < 22; ++i) {
        Node& ball = root.AddChild("Ball");
        // Rows of eight: ball 21 is column 5 of row 2, at (3, 2).
        ball.SetLocalPosition(Vec3(-8 + static_cast<float>(i % 8) * 2.2f, -3 + static_cast<float>(i / 8) * 2.5f, 0));
        ball.Add<Counter>();
        auto& body = ball.Add<Rigidbody3D>();
        body.SetDrag(0.2f);
        ball.Add<SphereCollider3D>().SetMaterial({.Friction = 0.2f, .Bounce = 0.95f});
        balls.push_back(&body);
    }
    return balls;
}

// Replaces the whole velocity, so motion along z is dropped too.
void Stir(std::mt19937& random, const std::vector<Rigidbody3D*>& balls) {
    std::uniform_real_distribution<float> speed(-40, 40);
    for (Rigidbody3D* ball : balls)
        ball->SetVelocity({speed(random), speed(random), 0});
}

void TwentyTwoSpheresStep(benchmark::State& state) {
    const auto balls = BuildTable();
    // The fixed seed repeats the same speeds in each run.
    std::mt19937 random(7);
    Stir(random, balls);
    int steps = 0;
    for (auto _ : state) {
        for (Rigidbody3D* ball : balls)
            ball->AddForce({0, 0, 9.81f});
        Physics3D::Simulate(0.01f);
        // Drag and bounces below 1 drain speed, so new speeds come once per simulated second,
        // untimed.
        if (++steps % 100 == 0) {
            state.PauseTiming();
            Stir(random, balls);
            state.ResumeTiming();
        }
    }
    Physics3D::SetGravity(Physics3D::DefaultGravity);
    Scenes::UnloadAll();
}
} // namespace

BENCHMARK(TwentyTwoSpheresStep)->Unit(benchmark::kMicrosecond);
