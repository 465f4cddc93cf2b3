// Flappy friends in the whole app, its busiest match: four friends in the two halves, opened through the match flow
// (as Play does), each flown by taps on its own area towards the next gap, with both halves scrolling. Each benchmark
// iteration is one frame; the driver's statistics give the main thread's frame times without rasterising, the
// largest draw-call count, the textures held and the scene change into the match.
#include "App/Games/FlappyFriends/FlappyFriendsGameController.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::FlappyFriends;

namespace {

FlappyFriendsGameController* Controller() {
    return Engine::SceneManager::Current().Root().GetInChildren<FlappyFriendsGameController>();
}

// Whether the friend should flap now: below the next gap of its half (or not yet flying).
bool WantsFlap(FlappyFriendsGameController& controller, FlappyFriend& friendOf) {
    if (!friendOf.IsAlive)
        return false;
    if (!friendOf.Body().IsDynamic())
        return true;
    auto* half = friendOf.GetNode().GetInParents<FlappyFriendsSingleGameController>();
    if (!half || !half->BlockController)
        return false;
    FlappyFriendsPipeBlock* next = half->BlockController->NextBlock(friendOf.GetNode().WorldPosition());
    const float aim = next ? next->Anchor->WorldPosition().y : half->PlatformController->GetMidpoint().y;
    const float d = friendOf.GetNode().WorldPosition().y - aim;
    return friendOf.Body().GravityScale() > 0 ? d < -0.25f : d > 0.25f;
}

void BM_FlappyFriendsMatch(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, GameMode::Standard4Player, "FlappyFriends");
    if (!sceneMs)
        return;
    // Past the countdown.
    driver.Wait(2.2);
    driver.TakeStats();

    std::int64_t frame = 0;
    bool down[5] = {};
    for (auto _ : state) {
        // Each finger looks every fifth frame and lifts two frames after it pressed.
        FlappyFriendsGameController* controller = Controller();
        if (controller && controller->State && controller->State() == GameState::Started) {
            int finger = 0;
            for (const auto& button : controller->InputButtons) {
                ++finger;
                if (!button || !button->GetNode().ActiveInHierarchy())
                    continue;
                FlappyFriend* friendOf = controller->FriendOf(button->PlayerColor);
                Engine::Node& node = button->GetNode();
                const Engine::Vec2 at = node.GetInParents<Engine::Ui::Canvas>()->WorldToScreen(node.WorldPosition());
                if (frame % 5 == 0 && !down[finger] && friendOf && WantsFlap(*controller, *friendOf)) {
                    driver.Touch(finger, Engine::FingerEvent::Down, at);
                    down[finger] = true;
                } else if (frame % 5 == 2 && down[finger]) {
                    driver.Touch(finger, Engine::FingerEvent::Up, at);
                    down[finger] = false;
                }
            }
        }
        driver.RunFrames(1);
        ++frame;
    }
    const int alive = Controller() ? static_cast<int>(Controller()->AliveFriends().size()) : 0;
    state.counters["friends_alive"] = alive;
    const std::string name = "flappy friends match of four";
    Bench::ReportFrames(state, name, *sceneMs);
    Bench::CloseMatch();
}

} // namespace

BENCHMARK(BM_FlappyFriendsMatch)->Iterations(900)->Unit(benchmark::kMillisecond);
