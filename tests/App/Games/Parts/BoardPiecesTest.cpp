// The board games' shared pieces: a press followed by its finger and gated by the turn, the bot's turn over a
// background search (its shortest thinking, the first legal move after a timeout or a failure, a late answer dropped,
// a cancel when its owner goes), and a blink that ends fully visible.
#include "App/Games/Parts/Blink.hpp"
#include "App/Games/Parts/BotTurn.hpp"
#include "App/Games/Parts/PressTracker.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Scene/Component.hpp"
#include "Support/EngineFixture.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace Engine;
using namespace Zintworks::Duomino;

namespace {

// Records what a tracker over cells numbered by int shows and plays.
struct PressLog {
    std::vector<std::string> events;
    bool takes = true;
    PressTracker<int> press;
    PressLog() {
        press.TakesTaps = [this] { return takes; };
        press.Preview = [this](const int& cell) { events.push_back("preview " + std::to_string(cell)); };
        press.Unpreview = [this](const int& cell) { events.push_back("hide " + std::to_string(cell)); };
        press.Lift = [this](const int& cell) { events.push_back("play " + std::to_string(cell)); };
    }
};

using Events = std::vector<std::string>;

TEST(PressTracker, FollowsThePressingFingerAndPlaysWhereItLifts) {
    PressLog log;
    log.press.Down(1, 7);
    log.press.Down(2, 8);  // a second finger: ignored
    log.press.Enter(3, 8); // its drag too
    log.press.Exit(1, 7);
    log.press.Enter(4, 7);
    log.press.Up(8); // its lift plays nothing
    EXPECT_EQ(log.press.Tracked(), 7);
    log.press.Up(7);
    EXPECT_EQ(log.events, (Events{"preview 1", "hide 1", "preview 4", "hide 4", "play 4"}));
    EXPECT_EQ(log.press.Tracked(), -1);

    log.events.clear();
    log.press.Down(5, 8); // the next press may come from any finger
    log.press.Exit(5, 8);
    log.press.Up(8); // lifted off every cell: no move
    EXPECT_EQ(log.events, (Events{"preview 5", "hide 5"}));
}

TEST(PressTracker, TakesNoTapWhileTheGateIsShut) {
    PressLog log;
    log.takes = false; // the bot's turn, or a match that is not Started
    log.press.Down(1, 0);
    log.press.Up(0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(log.press.Tracked(), -1);

    // Pressed on the player's turn, lifted once the gate shut: the preview goes, no move is made.
    log.takes = true;
    log.press.Down(2, 0);
    log.takes = false;
    log.press.Up(0);
    EXPECT_EQ(log.events, (Events{"preview 2", "hide 2"}));

    log.events.clear();
    log.takes = true;
    log.press.Down(3, 1);
    log.press.Release();
    log.press.Up(1);
    EXPECT_EQ(log.events, (Events{"preview 3", "hide 3"})) << "a released press plays nothing";
}

// A search that answers once released (or cancelled), or throws.
class GatedSearch : public BotSearch<int> {
public:
    explicit GatedSearch(int answer, bool fails = false) : answer_(answer), fails_(fails) {}
    void Run() {
        Publish([this] {
            while (!released.load() && !Cancelled())
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            if (fails_)
                throw std::runtime_error("search failed");
            return answer_;
        });
    }
    std::atomic<bool> released{false};

private:
    int answer_;
    bool fails_;
};

class Owner final : public Component {};

class BotTurnTest : public TestSupport::EngineFixture {
protected:
    void TearDown() override {
        Tasks::WaitIdle();
        EngineFixture::TearDown();
    }
    BotTurnSteps<int> Steps() {
        return {.Paused = [this] { return paused; },
                .Playing = [this] { return playing; },
                .FirstLegal = [this]() -> std::optional<int> { return fallback; },
                .Play = [this](const int& move) { played.push_back(move); }};
    }
    Owner& Start(std::shared_ptr<GatedSearch> search, BotTurnTiming timing = {.Timeout = 2, .MinThinking = 1}) {
        Owner& owner = Root().AddChild("Owner").Add<Owner>();
        owner.StartRoutine(PlayBotTurn(std::move(search), timing, Steps()));
        return owner;
    }
    // Frames of 1/60 s, each letting the search's thread run to where it stands.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            Frames();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    bool paused = false, playing = true;
    std::optional<int> fallback = 99;
    std::vector<int> played;
};

TEST_F(BotTurnTest, PlaysTheAnswerAfterTheShortestThinking) {
    auto search = std::make_shared<GatedSearch>(4);
    search->released = true;
    Start(search);
    Tasks::WaitIdle();
    Seconds(0.9f);
    EXPECT_TRUE(played.empty()) << "an instant answer still waits out the thinking";
    Seconds(0.2f);
    EXPECT_EQ(played, std::vector<int>{4});
}

TEST_F(BotTurnTest, AfterTheTimeoutPlaysTheFirstLegalMoveAndDropsTheLateAnswer) {
    auto search = std::make_shared<GatedSearch>(4);
    Start(search);
    Seconds(1.9f);
    EXPECT_TRUE(played.empty());
    Seconds(0.3f);
    EXPECT_EQ(played, std::vector<int>{99});
    EXPECT_TRUE(Contains(warnings, "Timeout: AiTurn"));
    EXPECT_TRUE(search->Cancelled()) << "the search is told to stop";
    Tasks::WaitIdle();
    EXPECT_EQ(search->Answer(), 4) << "it ended with its answer";
    Seconds(0.5f);
    EXPECT_EQ(played, std::vector<int>{99}) << "which nobody plays";
}

TEST_F(BotTurnTest, AFailedSearchGivesTheFirstLegalMove) {
    auto search = std::make_shared<GatedSearch>(4, true);
    search->released = true;
    Start(search);
    Tasks::WaitIdle();
    Seconds(1.1f);
    EXPECT_EQ(played, std::vector<int>{99});
    EXPECT_TRUE(Contains(errors, "search failed")) << "the task runner logs the failure";
    errors.clear();
}

TEST_F(BotTurnTest, HeldByAPauseAndDroppedOnceTheMatchEnds) {
    auto search = std::make_shared<GatedSearch>(4);
    search->released = true;
    paused = true;
    Start(search);
    Seconds(3.0f);
    EXPECT_TRUE(played.empty()) << "no move while the pause dialog is open";
    playing = false; // quit from the pause dialog
    paused = false;
    Seconds(0.2f);
    EXPECT_TRUE(played.empty());
}

TEST_F(BotTurnTest, CancelsTheSearchWhenItsOwnerGoes) {
    auto search = std::make_shared<GatedSearch>(4);
    std::weak_ptr<GatedSearch> alive = search;
    Owner& owner = Start(search);
    search.reset();
    Seconds(0.5f);
    owner.GetNode().Destroy();
    Seconds(0.1f);
    Tasks::WaitIdle();
    EXPECT_TRUE(alive.expired()) << "cancelled, it ended and let go of itself";
    EXPECT_TRUE(played.empty());
}

class BlinkTest : public TestSupport::EngineFixture {};

TEST_F(BlinkTest, FadesOutAndBackAndEndsFullyVisible) {
    Owner& owner = Root().AddChild("Highlight").Add<Owner>();
    float alpha = 0.3f;
    std::vector<float> seen;
    const auto set = [&](float a) {
        alpha = a;
        seen.push_back(a);
    };
    Blink(owner, set, 0.1f, 4); // four halves of 0.1 s
    EXPECT_EQ(alpha, 1.0f) << "starts from fully visible";
    Frames(6);
    EXPECT_LT(alpha, 0.2f) << "out after the first half";
    Frames(6);
    EXPECT_GT(alpha, 0.8f) << "back after the second";
    // A blink again mid-way starts over from 1 and still ends at 1.
    Frames(3);
    Blink(owner, set, 0.1f, 4);
    EXPECT_EQ(alpha, 1.0f);
    Frames(30);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_LT(*std::min_element(seen.begin(), seen.end()), 0.05f);
}

} // namespace
