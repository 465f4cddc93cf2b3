// The cost of the tweens step: one iteration is one frame of Tweens::Update over the tweens described.
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"

#include <benchmark/benchmark.h>

#include <deque>

using namespace Engine;

namespace {
constexpr int TweenCount = 500;

struct Target : Object {
    float Value = 0;
};

void RunFrames(benchmark::State& state, int tweens) {
    for (auto _ : state)
        Tweens::Update(Time::FrameSeconds, Time::FrameSeconds);
    state.SetItemsProcessed(state.iterations() * tweens);
    state.counters["tweens"] = Tweens::Count();
    Tweens::KillAll();
    Tweens::Update(0, 0);
}

// 500 floats, each through a getter and a setter, looping forever.
void FloatTweens(benchmark::State& state) {
    std::deque<Target> targets(TweenCount);
    for (Target& target : targets)
        Tweens::To(target, target.Value, 1.0f, 1.0f).Loops(-1, LoopKind::Yoyo);
    RunFrames(state, TweenCount);
}
BENCHMARK(FloatTweens);

// 500 nodes, each moving in its parent: the usual animation of a screen.
void NodeMoves(benchmark::State& state) {
    Node root("Root");
    for (int i = 0; i < TweenCount; ++i) {
        Node& node = root.AddChild();
        Tweens::LocalMove(node, Vec3(static_cast<float>(i), 1, 0), 0.5f + 0.001f * i)
            .Ease(Ease::OutBack)
            .Loops(-1, LoopKind::Yoyo);
    }
    RunFrames(state, TweenCount);
}
BENCHMARK(NodeMoves);

// 50 timelines of 10 scale steps each (500 tweens), restarting forever.
void Timelines(benchmark::State& state) {
    Node root("Root");
    for (int i = 0; i < TweenCount / 10; ++i) {
        Node& node = root.AddChild();
        Timeline& timeline = Tweens::Sequence(node);
        for (int step = 0; step < 10; ++step)
            timeline.Append(Tweens::Scale(node, 1.0f + 0.1f * step, 0.1f));
        timeline.Loops(-1);
    }
    RunFrames(state, TweenCount);
}
BENCHMARK(Timelines);
} // namespace
