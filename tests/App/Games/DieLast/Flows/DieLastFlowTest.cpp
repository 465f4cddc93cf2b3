// Die last through the whole app, by real touches from a first launch: the home list, the game home screen, the map
// explainer, every map played to a known winner between two friends, three and four players, the bot and leagues,
// pause and random fingers; and the bots against an idle and a random player on every map that has one. Each case
// is a fresh app (a process of its own).
#include "App/Core/FlowController.hpp"
#include "App/Games/DieLast/DieLast.hpp"
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Games/DieLast/DieLastMapBehaviours.hpp"
#include "App/Games/DieLast/DieLastMatch.hpp"
#include "App/Match/Game.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::DieLast;
using Engine::Vec2;

namespace {

// A stick pushed this way, in screen pixels (y down), for this long.
struct Push {
    PlayerColor Color;
    Vec2 Direction;
    double Seconds;
};

class DieLastFlow : public TestSupport::GameFlow {
protected:
    DieLastFlow() : GameFlow("dielast-flow") {}

    void Launch(const char* modeButton) {
        GameFlow::Launch(Platform::DriverOptions{.Seed = 5}, modeButton, More::WhenHidden);
    }

    DieLastGameController* Controller() const { return InScene<DieLastGameController>(); }
    std::string MapId() const {
        DieLastGameController* controller = Controller();
        return controller && controller->Map ? controller->Map->Id : std::string();
    }

    // From the home list to the explainer of a match: the thumbnail, Play, the slides when they open.
    void OpenToExplainer(const char* scene = "DieLast") {
        CloseHomeOffers();
        ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, "Die Last"));
        driver->Wait(1);
        PlayToMatch(scene);
        ASSERT_TRUE(driver->UntilNode("StartButton", 4)) << "the explainer opens every match";
        driver->Wait(0.8);
        const auto* explainer = Engine::SceneManager::Current().Root().GetInChildren<DieLastMapExplainerDialog>();
        ASSERT_TRUE(explainer && explainer->CanvasGroup);
        EXPECT_EQ(explainer->CanvasGroup->Alpha, 1) << "the explainer has faded in";
    }

    // The explainer's Start: time runs and the match begins.
    void StartMatch() {
        driver->TapNode("StartButton");
        driver->Wait(0.2);
        Game* game = Game::Instance();
        ASSERT_TRUE(game && game->State() == GameState::Started);
    }

    // Where to put a finger on a seat's joystick: the middle of its share of the screen.
    Vec2 SeatCentre(PlayerColor color) const {
        const auto node = Find("Joystick" + ToString(color));
        return node ? node->Rect.Center() : Vec2{540, 960};
    }

    // Holds the sticks as told, all at once: each finger goes down on its seat, moves its way, stays for its time.
    // The direction in which a fighter leaves the lava map's tiles soonest.
    Vec2 WayOffTheTiles(PlayerColor color) {
        auto* lava = Engine::SceneManager::Current().Root().GetInChildren<DieLastLavaMap>();
        const Vec2 from = Controller()->FindCharacter(color)->Position();
        float spacing = 1e9f;
        for (const auto* a : lava->Tiles)
            for (const auto* b : lava->Tiles)
                if (a != b)
                    spacing = std::min(spacing, glm::length(a->Center() - b->Center()));
        auto onTiles = [&](Vec2 point) {
            for (const auto* tile : lava->Tiles)
                if (glm::length(tile->Center() - point) < spacing * 0.5f)
                    return true;
            return false;
        };
        Vec2 best{0, -1};
        float shortest = 1e9f;
        for (int i = 0; i < 24; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
            const Vec2 way{std::cos(a), std::sin(a)};
            float distance = 0;
            while (distance < 10 && onTiles(from + way * distance))
                distance += 0.05f;
            if (distance < shortest) {
                shortest = distance;
                best = way;
            }
        }
        return best;
    }

    void Steer(const std::vector<Push>& pushes) {
        for (std::size_t i = 0; i < pushes.size(); ++i)
            driver->Touch(static_cast<int>(i), Engine::FingerEvent::Down, SeatCentre(pushes[i].Color));
        driver->RunFrames(2);
        for (std::size_t i = 0; i < pushes.size(); ++i)
            driver->Touch(static_cast<int>(i), Engine::FingerEvent::Move,
                          SeatCentre(pushes[i].Color) + pushes[i].Direction * 100.0f);
        std::vector<bool> up(pushes.size(), false);
        for (double t = 0;; t += 1.0 / 60) {
            bool any = false;
            for (std::size_t i = 0; i < pushes.size(); ++i) {
                if (up[i])
                    continue;
                if (t >= pushes[i].Seconds) {
                    driver->Touch(static_cast<int>(i), Engine::FingerEvent::Up);
                    up[i] = true;
                } else
                    any = true;
            }
            driver->RunFrames(1);
            if (!any)
                break;
        }
    }

    // Waits for the result and reads its title. The app may open its own offers over the result (an interstitial,
    // the review prompt): they are closed as a player does.
    void ExpectResult(const std::string& title) {
        for (int tries = 0; tries < 80 && !Shows("RematchButton"); ++tries) {
            for (const char* close : {"Close", "CloseButton", "LaterButton", "NotNowButton"})
                if (Shows(close)) {
                    driver->TapNode(close);
                    break;
                }
            driver->Wait(0.5);
        }
        if (!Shows("RematchButton")) {
            std::string shown;
            for (const auto& node : driver->Nodes())
                if (node.Tappable)
                    shown += " " + node.Path;
            FAIL() << "no result on " << MapId() << "; tappable:" << shown;
        }
        driver->Wait(1.5);
        if (!title.empty()) {
            EXPECT_TRUE(ShowsText(title)) << "the result reads " << title << " on " << MapId();
        }
    }

    void BackHome() {
        for (int tries = 0; tries < 10 && Shows("Close"); ++tries) {
            driver->TapNode("Close");
            driver->Wait(0.5);
        }
        driver->TapNode("MenuButton");
        ASSERT_TRUE(driver->UntilScene("HomeScene", 4));
        driver->Wait(1.5);
    }
};

// Each map with a way for Red to fall to its danger while Blue waits: screen directions, y down.
const std::vector<std::pair<const char*, std::vector<Push>>>& RedFalls() {
    static const std::vector<std::pair<const char*, std::vector<Push>>> plays = {
        {"SPOTLIGHT", {{PlayerColor::Red, {0, -1}, 3.0}}},   // out of the light
        {"LAVA", {{PlayerColor::Red, {0, -1}, 3.0}}},        // off the tiles
        {"SPINNING_LASER", {}},                              // the beam reaches Red first
        {"LASER_ATTACK", {{PlayerColor::Red, {0, 1}, 2.0}}}, // into the beam along the axis
        {"SPIKES", {{PlayerColor::Red, {0, 1}, 1.0}}},       // onto the disc before it wakes
        {"BOMBARDMENT", {{PlayerColor::Red, {0, 1}, 1.1}}},  // under the first bombs
        {"UNDERGROUND", {{PlayerColor::Red, {0, -1}, 1.5}}}, // off the edge of the path into the pit
    };
    return plays;
}

} // namespace

TEST_F(DieLastFlow, FriendsPlayEveryMapToAKnownWinner) {
    Launch("TwoPlayerButton");
    bool first = true;
    for (const auto& [map, pushes] : RedFalls()) {
        DieLastPersistence::Map().Set(map);
        OpenToExplainer();
        ASSERT_EQ(MapId(), map);
        if (first) {
            // The match stands frozen under the explainer: a stick does nothing, nobody moves.
            const Vec2 before = Controller()->FindCharacter(PlayerColor::Blue)->Position();
            Steer({{PlayerColor::Blue, {1, 0}, 0.5}});
            EXPECT_EQ(Controller()->FindCharacter(PlayerColor::Blue)->Position(), before);
            Shot(std::string("explainer-") + map);
        }
        driver->TakeEvents();
        StartMatch();
        bool named = false;
        for (const Platform::EventSent& event : driver->TakeEvents())
            if (event.Name == "GAME_STARTED")
                named = event.Params.value("DIE_LAST_MAP_ID", "") == map;
        EXPECT_TRUE(named) << "the match-started event names the map";
        if (first) {
            // Pause holds the match: nobody moves while the pause dialog shows.
            driver->TapNode("PauseButton");
            ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
            const Vec2 before = Controller()->FindCharacter(PlayerColor::Blue)->Position();
            driver->Wait(1);
            EXPECT_EQ(Controller()->FindCharacter(PlayerColor::Blue)->Position(), before);
            driver->TapNode("ResumeButton");
            driver->Wait(0.4);
            first = false;
        }
        // On the lava the holes differ from match to match: Red takes the shortest way off the tiles, before Blue's
        // own tile gives way under it.
        Steer(std::string(map) == "LAVA" ? std::vector<Push>{{PlayerColor::Red, WayOffTheTiles(PlayerColor::Red), 1.5}}
                                         : pushes);
        driver->Wait(0.5);
        Shot(std::string("play-") + map);
        ExpectResult("BLUE WINS!");
        Shot(std::string("result-") + map);
        BackHome();
    }
}

TEST_F(DieLastFlow, APauseWithTheBeamOnAShieldLeavesTheShieldStanding) {
    Launch("TwoPlayerButton");
    DieLastPersistence::Map().Set("SPINNING_LASER");
    OpenToExplainer();
    StartMatch();
    auto* map = Engine::SceneManager::Current().Root().GetInChildren<DieLastSpinningLaserMap>();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->Shields.size(), 4u);
    // The beam starts pointing right and sweeps over the first shield in its first half second.
    driver->Wait(0.1);
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    driver->Wait(1.5);
    int standing = 0;
    for (const auto& shield : map->Shields)
        standing += shield && !shield->Going;
    EXPECT_EQ(standing, 4) << "the beam stands still in a pause, and so does the shield under it";
    driver->TapNode("ResumeButton");
    driver->Wait(2);
    standing = 0;
    for (const auto& shield : map->Shields)
        standing += shield && !shield->Going;
    EXPECT_EQ(standing, 3) << "once the beam has passed over it, the shield breaks";
}

TEST_F(DieLastFlow, ThreeAndFourPlayersLeaveTheLastOneStanding) {
    Launch("ThreePlayerButton");
    DieLastPersistence::Map().Set("SPOTLIGHT");
    OpenToExplainer();
    ASSERT_EQ(Controller()->Characters.size(), 3u);
    EXPECT_FALSE(Shows("JoystickYellow")) << "the seat not in play has no stick";
    StartMatch();
    // Red and Green run out of the light; Blue stays.
    Steer({{PlayerColor::Red, {0, -1}, 3}, {PlayerColor::Green, {1, 0}, 3}});
    Shot("three-players");
    ExpectResult("BLUE WINS!");
    BackHome();

    // The menu leads back to the game's home screen; from there back to the list, and its four-player tab.
    if (Shows("BackButton")) {
        driver->TapNode("BackButton");
        driver->Wait(1);
    }
    CloseHomeOffers();
    driver->TapNode("FourPlayersTabButton");
    driver->Wait(1.5);
    DieLastPersistence::Map().Set("LASER_ATTACK");
    OpenToExplainer();
    ASSERT_EQ(Controller()->Characters.size(), 4u);
    StartMatch();
    // Green and Yellow step into the axis beams while Red runs from its own corner into one too.
    Steer({{PlayerColor::Red, {0, 1}, 2}, {PlayerColor::Green, {0, -1}, 2}, {PlayerColor::Yellow, {1, 0}, 2}});
    Shot("four-players");
    ExpectResult("BLUE WINS!");
}

TEST_F(DieLastFlow, TheBotPlaysItsMapAndWinsWhenThePlayerFalls) {
    Launch("BotButton");
    DieLastPersistence::Map().Set("LASER_ATTACK");
    OpenToExplainer();
    EXPECT_FALSE(Shows("JoystickRed")) << "the bot's seat has no stick";
    StartMatch();
    std::string botName;
    for (const auto& node : driver->Nodes())
        if (node.Name == "Name" && node.Path.find("/BotPlayerBar/") != std::string::npos)
            botName = node.Text;
    EXPECT_EQ(botName, "Bot") << "every bot's bar names it so";
    const DieLastCharacter* bot = Controller()->FindCharacter(PlayerColor::Red);
    ASSERT_TRUE(bot);
    const Vec2 start = bot->Position();
    // Blue runs up into the beam along the axis.
    Steer({{PlayerColor::Blue, {0, -1}, 2}});
    Shot("bot");
    const DieLastCharacter* stillBot = Controller()->FindCharacter(PlayerColor::Red);
    EXPECT_TRUE(stillBot && glm::length(stillBot->Position() - start) > 0.2f) << "the bot walks";
    ExpectResult("BOT WINS!");
}

TEST_F(DieLastFlow, ALeaguesMatchStartsFromTheExplainerAndEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    CloseHomeOffers();
    ASSERT_TRUE(TestSupport::OpenGameFromHomeList(*driver, "Die Last"));
    driver->Wait(1);
    driver->TapNode("PlayButton");
    driver->Wait(0.8);
    if (Shows("PlayButton") && driver->SceneName() != "DieLastLeagues")
        driver->TapNode("PlayButton"); // the slides'
    ASSERT_TRUE(driver->UntilScene("DieLastLeagues", 4));
    // The explainer shows only once the pre-match dialog has gone: the two never stand over each other.
    bool overlapped = false;
    float alpha = 0;
    for (int frame = 0; frame < 600 && alpha < 1; ++frame) {
        Engine::Node& root = Engine::SceneManager::Current().Root();
        const auto* explainer = root.GetInChildren<DieLastMapExplainerDialog>();
        alpha = explainer && explainer->CanvasGroup ? explainer->CanvasGroup->Alpha : 0;
        overlapped = overlapped || (alpha > 0 && root.FindDeep("LeaguesPreGameDialog"));
        driver->RunFrames(1);
    }
    EXPECT_EQ(alpha, 1) << "the explainer shows";
    EXPECT_FALSE(overlapped) << "the explainer faded in over the pre-match dialog";
    ASSERT_TRUE(driver->UntilNode("StartButton", 8)) << "the explainer follows the pre-match dialog";
    EXPECT_EQ(MapId(), "LASER_ATTACK") << "the first leagues match";
    Game* game = Game::Instance();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->State(), GameState::None) << "nothing starts before the explainer's Start";
    driver->Wait(0.8);
    Shot("leagues-explainer");
    StartMatch();
    Steer({{PlayerColor::Blue, {0, -1}, 2}});
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 10));
    // The lost match shows who won it: the opponent the pre-match dialog introduced, by their avatar, not a robot.
    Engine::Node* hero = Engine::SceneManager::Current().Root().FindDeep("LeaguesGameOverDialog")->FindDeep("Hero");
    ASSERT_NE(hero, nullptr);
    Engine::Node* face = hero->Find("OpponentFace");
    ASSERT_NE(face, nullptr) << "the opponent's avatar";
    EXPECT_TRUE(face->ActiveInHierarchy());
    if (auto* robot = hero->Get<Engine::Ui::ImageView>()) {
        EXPECT_FALSE(robot->Enabled()) << "no robot face beside the avatar";
    }
    Shot("leagues-result");
}

TEST_F(DieLastFlow, RandomFingersPauseAndQuitLeaveNoErrorAndNoStuckMatch) {
    Launch("TwoPlayerButton");
    DieLastPersistence::Map().Set("BOMBARDMENT");
    OpenToExplainer();
    StartMatch();
    Platform::MonkeyOptions fingers{.Seconds = 20, .Fingers = 4, .Spare = {"PauseButton"}};
    fingers.Until = driver->MakeCondition("node", "RematchButton");
    EXPECT_NO_THROW(driver->Monkey(fingers));
    ExpectResult(""); // whoever the bombs leave
    driver->TapNode("RematchButton");
    for (int tries = 0; tries < 20 && !Shows("StartButton"); ++tries) {
        if (Shows("Close"))
            driver->TapNode("Close");
        driver->Wait(0.5);
    }
    ASSERT_TRUE(Shows("StartButton")) << "a rematch opens with the explainer";
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 20, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    // The fingers may have left the slides open over the pause dialog (its how-to-play button): their Play closes them.
    for (const char* button : {"PlayButton", "StartButton", "ResumeButton"})
        if (Shows(button)) {
            driver->TapNode(button);
            driver->Wait(0.5);
        }
    driver->Wait(0.5);
    if (driver->SceneName() == "DieLast") {
        driver->TapNode("PauseButton");
        if (driver->UntilNode("QuitButton", 2)) {
            driver->TapNode("QuitButton");
            EXPECT_TRUE(driver->UntilScene("HomeScene", 4));
        }
    }
}

// The bots against a player who stands still and one who pushes the stick about at random, on every map that has a
// bot, over five seeds each: the bot is the last one standing in at least four of the five.
TEST_F(DieLastFlow, EveryMapsBotBeatsAnIdleAndARandomPlayer) {
    Launch("BotButton");
    const int seeds = 5;
    for (const char* map : {"SPOTLIGHT", "LAVA", "SPINNING_LASER", "LASER_ATTACK", "SPIKES", "BOMBARDMENT"}) {
        for (bool idle : {true, false}) {
            int botWins = 0;
            for (int seed = 1; seed <= seeds; ++seed) {
                DieLastPersistence::Map().Set(map);
                Engine::Random fingers(static_cast<std::uint64_t>(100 + seed));
                driver->Request(R"({"do": "start", "game": "DIE_LAST", "mode": "StandardBot"})");
                ASSERT_TRUE(driver->UntilNode("StartButton", 6)) << map;
                driver->Wait(0.3);
                // The match's hazards draw from this seed from here on.
                Engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
                driver->TapNode("StartButton");
                driver->Wait(0.2);
                // A minute and a half of play at most; a match still going then is no win for the bot.
                for (double played = 0; played < 90;) {
                    Game* game = Game::Instance();
                    if (game && game->State() == GameState::Over)
                        break;
                    if (idle) {
                        driver->Wait(0.5);
                        played += 0.5;
                    } else {
                        const float a = fingers.Range(0.0f, 6.2831853f);
                        const float seconds = fingers.Range(0.2f, 0.8f);
                        Steer({{PlayerColor::Blue, {std::cos(a), std::sin(a)}, seconds}});
                        played += seconds;
                    }
                }
                PlayerColor winner = PlayerColor::None;
                if (DieLastGameController* controller = Controller()) {
                    const auto living = controller->Living();
                    winner = living.size() == 1 ? living.front()->PlayerColor : PlayerColor::None;
                }
                botWins += winner == PlayerColor::Red;
            }
            std::cout << "[ bot ] " << map << (idle ? " vs idle: " : " vs random: ") << botWins << "/" << seeds
                      << std::endl;
            EXPECT_GE(botWins, 4) << map << (idle ? " against an idle player" : " against a random player");
        }
    }
}
