// The blob shooter through the whole app by real touches from a first launch: the home list, the game home screen,
// the slides, two, three and four friends on every map of both lists, each match played to a known winner by a
// hunter who steers round the walls while the others sit still; the bot against a player who never touches the
// stick; a leagues match; and random fingers, pause, resume, restart and quit over running matches. Each case is a
// fresh app (a process of its own).
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Games/BlobShooter/BlobShooterBot.hpp"
#include "App/Games/BlobShooter/BlobShooterGameController.hpp"
#include "App/Games/BlobShooter/BlobShooterMapView.hpp"
#include "App/Games/Parts/ZoomCamera.hpp"
#include "App/Match/Game.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::BlobShooter;
using Engine::Vec2;

namespace {

const std::vector<std::string> Maps2P{"MEADOW", "FROST", "DUNES"};
const std::vector<std::string> Maps34P{"CROSSROADS", "LAGOON", "GLACIER"};

std::string WinsTitle(PlayerColor color) {
    switch (color) {
    case PlayerColor::Blue: return "BLUE WINS!";
    case PlayerColor::Red: return "RED WINS!";
    case PlayerColor::Green: return "GREEN WINS!";
    case PlayerColor::Yellow: return "YELLOW WINS!";
    default: return "DRAW!";
    }
}

class BlobShooterFlow : public TestSupport::GameFlow {
protected:
    BlobShooterFlow() : GameFlow("blob-flow") {}

    // A first launch with the maps in list order (the n-th match of the game plays the n-th map), the mode picked
    // on the home's first visit.
    void Launch(const char* modeButton, int width = 1080, int height = 1920,
                const std::vector<std::string>& maps2P = Maps2P, const std::vector<std::string>& maps34P = Maps34P) {
        const nlohmann::json remote{{"BLOB_SHOOTER_CONFIG",
                                     {{"InitialMapOrder2P", maps2P},
                                      {"InitialMapOrder34P", maps34P},
                                      {"MapOrderGameModeOverrides2P", nlohmann::json::object()},
                                      {"MapOrderGameModeOverrides34P", nlohmann::json::object()}}}};
        GameFlow::Launch(WithRemote({.Seed = 5, .Width = width, .Height = height}, remote), modeButton,
                         More::WhenHidden);
    }

    // The game's tile on the home list (scrolled into view), Play, and Play again on what comes first (the bot's
    // level, the slides of a first match), until the match scene.
    void OpenAndPlay(const std::string& scene = "BlobShooter") {
        const bool opened = TestSupport::OpenGameFromHomeList(*driver, "Blob Shooter");
        ASSERT_TRUE(opened) << "the blob shooter's tile on the home list";
        driver->Wait(1);
        Shot("game-home-" + std::to_string(++homeVisits_));
        EXPECT_TRUE(Shows("CustomizationButton")) << "the weapon option on the game's home";
        for (int step = 0; step < 4 && driver->SceneName() != scene; ++step) {
            if (weaponStep_ && Shows("SkinSelectDialog")) {
                weaponStep_();
                weaponStep_ = nullptr;
            } else if (Shows("SkinSelectDialog")) {
                TapIn("SkinSelectDialog", "ContinueButton"); // everyone keeps the weapon they had
            } else if (Shows("PlayButton")) {
                driver->TapNode("PlayButton");
            }
            driver->UntilScene(scene, 1.5);
        }
        ASSERT_TRUE(driver->UntilScene(scene, 3)) << driver->SceneName();
        driver->Wait(0.3);
    }

    // Taps the node of that name inside the named one.
    void TapIn(const std::string& outer, const std::string& name) {
        for (const auto& node : driver->Nodes())
            if (node.Name == name && node.Path.find("/" + outer + "/") != std::string::npos && node.Tappable) {
                driver->Tap(node.Rect.Center());
                driver->Wait(0.4);
                return;
            }
        ADD_FAILURE() << "no " << name << " in " << outer;
    }
    // What the players do in the weapon dialog before the next match; none closes it as it stands.
    void OnWeaponDialog(std::function<void()> step) { weaponStep_ = std::move(step); }

    static BlobShooterGameController* Controller() { return BlobShooterGameController::Instance(); }
    static BlobShooterPlayer* Tank(PlayerColor color) {
        if (BlobShooterGameController* controller = Controller())
            for (const auto& player : controller->Players())
                if (player && player->Color == color)
                    return player.Get();
        return nullptr;
    }
    static bool Running() {
        const Game* game = Game::Instance();
        return game && game->State() == GameState::Started;
    }
    bool WaitForStart(double within = 8) {
        return driver->Until({.Met = [] { return Running() && Controller() && !Controller()->Players().empty(); }},
                             within);
    }

    // Where a colour's finger rests: the middle of its joystick's share of the screen.
    Vec2 SeatOf(PlayerColor color) const {
        const auto seat = Find(std::string(ToString(color)) + "Joystick");
        return seat ? seat->Rect.Center() : Vec2(0);
    }

    // How a scripted player moves its stick each tenth of a second: a direction in the world, or none to let go.
    using Policy = std::function<std::optional<Vec2>(BlobShooterPlayer& me, int step)>;

    // The nearest living other tank.
    static BlobShooterPlayer* Prey(BlobShooterPlayer& me) {
        BlobShooterPlayer* prey = nullptr;
        for (const auto& other : Controller()->Players())
            if (other && other.Get() != &me && other->IsAlive() &&
                (!prey ||
                 glm::distance(other->Position(), me.Position()) < glm::distance(prey->Position(), me.Position())))
                prey = other.Get();
        return prey;
    }

    // Along the walkable area's path to the nearest living tank; once within about half its weapon's range and in
    // the open, round it (flipping now and then) when `circle` is set, so that it keeps firing while hard to hit.
    static Policy Hunter(bool circle = true) {
        return [circle](BlobShooterPlayer& me, int step) -> std::optional<Vec2> {
            BlobShooterPlayer* prey = Prey(me);
            if (!prey)
                return std::nullopt;
            Vec2 goal = prey->Position();
            if (BlobShooterMapView* map = Controller()->Map(); map && map->Surface)
                if (auto path = map->Surface->FindPath(me.Position(), goal, {.AllowPartial = true}); path.Found())
                    for (const Vec2& corner : path.Corners)
                        if (glm::distance(corner, me.Position()) > 0.4f) {
                            goal = corner;
                            break;
                        }
            Vec2 toward = goal - me.Position();
            // A player keeps to their weapon's reach: close in with a short one, stand off with a long one.
            const float reach = me.Weapon && me.Weapon->Config
                                    ? std::clamp(me.Weapon->Config->ProjectileConfig.Range * 0.55f, 2.2f, 6.0f)
                                    : 3.2f;
            if (circle && goal == prey->Position() && glm::length(toward) < reach) {
                const float side = (step / 25) % 2 == 0 ? 1.0f : -1.0f;
                toward = Vec2(-toward.y, toward.x) * side + toward * 0.2f;
            }
            return glm::length(toward) < 1e-4f ? Vec2(1, 0) : glm::normalize(toward);
        };
    }

    // A new random push every half second, now and then none.
    static Policy RandomPusher(unsigned seed) {
        auto random = std::make_shared<std::mt19937>(seed);
        auto current = std::make_shared<std::optional<Vec2>>();
        return [random, current](BlobShooterPlayer&, int step) -> std::optional<Vec2> {
            if (step % 5 == 0) {
                std::uniform_real_distribution<float> angle(0, 6.2831853f);
                const float a = angle(*random);
                *current = (*random)() % 5 == 0 ? std::nullopt : std::optional<Vec2>(Vec2(std::cos(a), std::sin(a)));
            }
            return *current;
        };
    }

    // Holds each colour's stick as its policy says (a finger per colour) until the match stops running, every
    // driven tank is destroyed or `seconds` pass.
    void DriveAll(const std::vector<std::pair<PlayerColor, Policy>>& drivers, double seconds = 90,
                  const std::function<bool()>& stop = nullptr) {
        std::vector<Vec2> seats;
        std::vector<bool> down(drivers.size(), false);
        for (const auto& [color, policy] : drivers) {
            seats.push_back(SeatOf(color));
            ASSERT_NE(seats.back(), Vec2(0)) << ToString(color) << "'s stick";
        }
        for (int step = 0; step < static_cast<int>(seconds * 10) && Running() && !(stop && stop()); ++step) {
            bool anyAlive = false;
            bool pressed = false;
            for (std::size_t i = 0; i < drivers.size(); ++i) {
                BlobShooterPlayer* me = Tank(drivers[i].first);
                ASSERT_TRUE(Controller() && me);
                const int finger = static_cast<int>(i) + 1;
                const std::optional<Vec2> push = me->IsAlive() ? drivers[i].second(*me, step) : std::optional<Vec2>();
                anyAlive = anyAlive || me->IsAlive();
                if (push && !down[i]) {
                    driver->Touch(finger, Engine::FingerEvent::Down, seats[i]);
                    down[i] = pressed = true;
                } else if (!push && down[i]) {
                    driver->Touch(finger, Engine::FingerEvent::Up, seats[i]);
                    down[i] = false;
                } else if (push) {
                    driver->Touch(finger, Engine::FingerEvent::Move, seats[i] + Vec2(push->x, -push->y) * 160.0f);
                }
            }
            if (!anyAlive)
                break;
            driver->RunFrames(pressed ? 2 : 6);
        }
        for (std::size_t i = 0; i < drivers.size(); ++i)
            if (down[i])
                driver->Touch(static_cast<int>(i) + 1, Engine::FingerEvent::Up, seats[i]);
        driver->RunFrames(1);
    }
    void Drive(PlayerColor color, const Policy& policy, double seconds = 90) { DriveAll({{color, policy}}, seconds); }
    void Hunt(PlayerColor hunter, double seconds = 90) { Drive(hunter, Hunter(), seconds); }

    // The result dialog (past the app's interstitial, closed as a player does) with that title.
    void ExpectTitle(const std::string& title, const std::string& map) { GameFlow::ExpectResult(title, map + ":"); }
    void ExpectResult(PlayerColor winner, const std::string& map) {
        ExpectTitle(WinsTitle(winner), map);
        bool completed = false;
        for (const Platform::EventSent& event : driver->TakeEvents())
            if (event.Name == "GAME_COMPLETED") {
                completed = true;
                EXPECT_EQ(event.Params["WINNER"], ToString(winner)) << map;
                EXPECT_EQ(event.Params["BLOB_SHOOTER_BLUE_WEAPON"], "BLOB_SHOOTER_WEAPON_STANDARD") << map;
            }
        EXPECT_TRUE(completed) << map << ": the end of the match is reported";
    }

    // The match-started event of the match just begun names its map.
    void ExpectStartedOn(const std::string& map) {
        bool started = false;
        for (const Platform::EventSent& event : driver->TakeEvents())
            if (event.Name == "GAME_STARTED") {
                started = true;
                EXPECT_EQ(event.Params["BLOB_SHOOTER_MAP_ID"], map);
            }
        EXPECT_TRUE(started) << map;
        EXPECT_EQ(Controller()->MapId(), map);
    }

    void Rematch() {
        GameFlow::Rematch("BlobShooter", [] {
            return Running() && Controller() && !Controller()->EndScheduled() && !Controller()->Players().empty();
        });
    }

    // Plays each map of the list in turn, the hunter changing colour every match.
    void PlayEveryMap(const std::vector<std::string>& maps, const std::vector<PlayerColor>& hunters,
                      const std::string& tag) {
        for (std::size_t match = 0; match < maps.size(); ++match) {
            if (match > 0)
                Rematch();
            ASSERT_TRUE(WaitForStart()) << maps[match];
            ExpectStartedOn(maps[match]);
            const PlayerColor hunter = hunters[match % hunters.size()];
            if (match == 0)
                Shot(tag + "-start");
            Hunt(hunter);
            ExpectResult(hunter, maps[match]);
            if (match == 0)
                Shot(tag + "-result");
        }
    }

    std::function<void()> weaponStep_;
    int homeVisits_ = 0;
};

} // namespace

// The lists from their n-th map on: a case per map, so that the maps spread over the test jobs.
std::vector<std::string> From(const std::vector<std::string>& maps, std::size_t first) {
    std::vector<std::string> order(maps.begin() + static_cast<std::ptrdiff_t>(first), maps.end());
    order.insert(order.end(), maps.begin(), maps.begin() + static_cast<std::ptrdiff_t>(first));
    return order;
}

class BlobShooterMapFlow : public BlobShooterFlow, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BlobShooterMapFlow, TwoFriendsPlayTheTwoPlayerMapToAKnownWinner) {
    const std::size_t map = GetParam();
    Launch("TwoPlayerButton", 1080, 1920, From(Maps2P, map));
    driver->TakeEvents();
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    PlayEveryMap({Maps2P[map]}, {map % 2 == 0 ? PlayerColor::Blue : PlayerColor::Red}, "2p-" + Maps2P[map]);
    driver->TapNode("MenuButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3));
}

TEST_P(BlobShooterMapFlow, ThreeFriendsPlayTheLargeMapToAKnownWinner) {
    const std::size_t map = GetParam();
    const PlayerColor hunters[] = {PlayerColor::Green, PlayerColor::Blue, PlayerColor::Red};
    Launch("ThreePlayerButton", 1080, 1920, Maps2P, From(Maps34P, map));
    driver->TakeEvents();
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::Standard3Player);
    ASSERT_EQ(Controller()->Players().size(), 3u);
    PlayEveryMap({Maps34P[map]}, {hunters[map % 3]}, "3p-" + Maps34P[map]);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, BlobShooterMapFlow, ::testing::Range<std::size_t>(0, 3),
                         [](const auto& info) { return Maps2P[info.param] + "_" + Maps34P[info.param]; });

// Before the match each friend picks a weapon in the dialog by touch: Blue moves on twice, Red once, and both
// save; the dialog closes when both are ready and the match plays with those weapons.
TEST_F(BlobShooterFlow, FriendsPickTheirWeaponsInTheDialogBeforeTheMatch) {
    Launch("TwoPlayerButton");
    driver->TakeEvents();
    OnWeaponDialog([this] {
        Shot("weapon-dialog");
        EXPECT_FALSE(Shows("GREENSelector")) << "two players, two selectors";
        TapIn("BLUESelector", "NextButton");
        TapIn("BLUESelector", "NextButton");
        TapIn("BLUESelector", "SaveButton");
        EXPECT_TRUE(Shows("SkinSelectDialog")) << "Red has not chosen yet";
        TapIn("REDSelector", "NextButton");
        Shot("weapon-dialog-chosen");
        TapIn("REDSelector", "SaveButton");
    });
    OpenAndPlay();
    ASSERT_TRUE(WaitForStart());
    const std::string blue = BlobShooterPersistence::BlueWeapon().Value();
    const std::string red = BlobShooterPersistence::RedWeapon().Value();
    EXPECT_NE(blue, BlobShooterPersistence::WEAPON_DEFAULT_VALUE);
    EXPECT_NE(red, BlobShooterPersistence::WEAPON_DEFAULT_VALUE);
    EXPECT_NE(blue, red);
    EXPECT_EQ(Controller()->WeaponIdOf(PlayerColor::Blue), blue);
    EXPECT_EQ(Controller()->WeaponIdOf(PlayerColor::Red), red);
    EXPECT_EQ(Tank(PlayerColor::Blue)->Weapon->Config->ID, blue);
    for (const Platform::EventSent& event : driver->TakeEvents())
        if (event.Name == "GAME_STARTED") {
            EXPECT_EQ(event.Params["BLOB_SHOOTER_BLUE_WEAPON"], blue);
            EXPECT_EQ(event.Params["BLOB_SHOOTER_RED_WEAPON"], red);
        }
    Shot("picked-weapons");
    Hunt(PlayerColor::Red);
    ExpectTitle(WinsTitle(PlayerColor::Red), Controller()->MapId());
}

// The wait between the last kill and the result is a delayed call of the match: a pause holds it, and it runs out
// once the match resumes.
TEST_F(BlobShooterFlow, APauseHoldsTheEndOfTheMatch) {
    Launch("TwoPlayerButton");
    OpenAndPlay();
    ASSERT_TRUE(WaitForStart());
    DriveAll({{PlayerColor::Blue, Hunter()}}, 90, [] { return Controller()->EndScheduled(); });
    ASSERT_TRUE(Controller()->EndScheduled());
    driver->TakeEvents();
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("ResumeButton", 2));
    driver->Wait(3);
    EXPECT_EQ(Game::Instance()->State(), GameState::Paused);
    for (const Platform::EventSent& event : driver->TakeEvents())
        EXPECT_NE(event.Name, "GAME_COMPLETED") << "the match ended in the pause";
    driver->TapNode("ResumeButton");
    EXPECT_TRUE(driver->UntilEvent("GAME_COMPLETED", 3)) << "the end comes once the match resumes";
    ExpectTitle(WinsTitle(PlayerColor::Blue), Controller()->MapId());
}

TEST_F(BlobShooterFlow, FourFriendsPlayToAKnownWinner) {
    Launch("FourPlayerButton");
    driver->TakeEvents();
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::Standard4Player);
    ASSERT_EQ(Controller()->Players().size(), 4u);
    PlayEveryMap({Maps34P[0], Maps34P[1]}, {PlayerColor::Yellow, PlayerColor::Blue}, "4p");
}

TEST_F(BlobShooterFlow, TheBotBeatsAPlayerWhoNeverTouchesTheStick) {
    Launch("BotButton");
    GamesPersistence::Get("BLOB_SHOOTER").LastBotDifficulty.Set(BotDifficulty::Easy);
    driver->TakeEvents();
    OpenAndPlay();
    ASSERT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    ASSERT_TRUE(WaitForStart());
    ASSERT_TRUE(Controller()->Bot);
    EXPECT_EQ(Controller()->Bot->Difficulty, 0.0f);
    EXPECT_TRUE(Tank(PlayerColor::Red)->IsBot);
    // The bot drives down to its prey; the view stays on the arena (round the origin) as in a match of two.
    driver->Wait(3);
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_LT(glm::length(Vec2(camera->GetNode().WorldPosition())), 0.5f) << "the arena does not slide off the screen";
    ASSERT_TRUE(driver->UntilEvent("GAME_COMPLETED", 120)) << "the bot finishes an idle player";
    ExpectTitle("BOT WINS!", Controller()->MapId());
    Shot("bot-result");
}

TEST_F(BlobShooterFlow, ALeaguesMatchEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    driver->TakeEvents();
    OpenAndPlay("BlobShooterLeagues");
    ASSERT_TRUE(driver->UntilNode("LeaguesPreGameDialog", 3));
    Shot("leagues-pregame");
    ASSERT_TRUE(WaitForStart(10));
    EXPECT_TRUE(Tank(PlayerColor::Red)->IsBot);
    // The first leagues match plays the easiest bot; the player hunts it down.
    EXPECT_EQ(Controller()->Bot->Difficulty, 0.0f);
    Hunt(PlayerColor::Blue, 120);
    bool completed = false;
    for (const Platform::EventSent& event : driver->TakeEvents())
        if (event.Name == "GAME_COMPLETED") {
            completed = true;
            EXPECT_EQ(event.Params["WINNER"], "Blue");
        }
    if (!completed)
        completed = driver->UntilEvent("GAME_COMPLETED", 5);
    EXPECT_TRUE(completed);
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 6));
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(BlobShooterFlow, RandomFingersPauseRestartAndQuitLeaveNoErrorAndNoStuckMatch) {
    Launch("FourPlayerButton");
    OpenAndPlay();
    ASSERT_TRUE(WaitForStart());
    // Fingers over the sticks and everything else, the pause and its buttons included, for a while.
    for (int round = 0; round < 3; ++round) {
        EXPECT_NO_THROW(driver->Monkey({.Seconds = 20, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
        driver->Background();
        driver->Wait(0.5);
        driver->Foreground();
        driver->Wait(1);
        ASSERT_TRUE(BackIntoPlay("BlobShooter")) << "round " << round << ": a running match again";
    }
    // Whatever the fingers did, the match still plays to its end.
    Hunt(PlayerColor::Blue, 120);
    EXPECT_TRUE(driver->UntilNode("RematchButton", 10)) << "the match ends";
    // Restart from the pause, then quit from the pause: home.
    driver->TapNode("RematchButton");
    ASSERT_TRUE(WaitForStart(12));
    driver->Wait(1);
    driver->TapNode("PauseButton");
    ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
    driver->Wait(0.5);
    const double paused = Controller()->PickupTimer();
    driver->Wait(2);
    EXPECT_EQ(Controller()->PickupTimer(), paused) << "nothing runs in a pause";
    if (Shows("RestartButton")) {
        driver->TapNode("RestartButton");
        ASSERT_TRUE(WaitForStart(12));
        driver->Wait(1);
        driver->TapNode("PauseButton");
        ASSERT_TRUE(driver->UntilNode("QuitButton", 2));
        driver->Wait(0.5);
    }
    driver->TapNode("QuitButton");
    EXPECT_TRUE(driver->UntilScene("HomeScene", 3)) << driver->SceneName();
}

// The bot against scripted players, match after match from the home: it beats one who never moves and one who
// pushes the stick at random, and a modest hunter who walks straight at it does better against Easy than Hard.
class BlobShooterBotQuality : public BlobShooterFlow {
protected:
    struct Tally {
        int PlayerWins = 0, BotWins = 0, Others = 0;
        int HealthMargin = 0; // the player's hearts less the bot's at the end, summed
    };

    Tally PlayBotMatches(BotDifficulty difficulty, int matches, const Policy& policy) {
        Tally tally;
        const GameData* game = AppConfig::Instance().FindGameData("BLOB_SHOOTER");
        if (!game) {
            ADD_FAILURE() << "no blob shooter in the catalog";
            return tally;
        }
        for (int match = 0; match < matches; ++match) {
            driver->TakeEvents();
            // Each series meets the same bot weapons on the same maps: only the level differs.
            Engine::Random::Shared().Seed(static_cast<std::uint64_t>(1000 + match));
            GamesPersistence::Get("BLOB_SHOOTER").LastBotDifficulty.Set(difficulty); // as the level picker saves it
            FlowController::StartBotGame(*game, difficulty);
            if (!driver->UntilScene("BlobShooter", 4) || !WaitForStart()) {
                ADD_FAILURE() << "match " << match << " does not start";
                return tally;
            }
            Drive(PlayerColor::Blue, policy, 120);
            driver->Until({.Met = [] { return !Running(); }}, 120);
            const int margin = Tank(PlayerColor::Blue)->Health - Tank(PlayerColor::Red)->Health;
            std::string winner = "none";
            for (int tries = 0; tries < 20 && winner == "none"; ++tries) {
                for (const Platform::EventSent& event : driver->TakeEvents())
                    if (event.Name == "GAME_COMPLETED")
                        winner = event.Params["WINNER"].get<std::string>();
                if (winner == "none")
                    driver->Wait(0.25);
            }
            tally.PlayerWins += winner == "Blue";
            tally.BotWins += winner == "Red";
            tally.Others += winner != "Blue" && winner != "Red";
            tally.HealthMargin += margin;
            FlowController::QuitGame();
            driver->UntilScene("HomeScene", 4);
            driver->Wait(0.5);
        }
        return tally;
    }
};

TEST_F(BlobShooterBotQuality, TheBotBeatsAnIdleAndARandomPlayer) {
    Launch("BotButton");
    const Tally idle = PlayBotMatches(BotDifficulty::Easy, 3, [](BlobShooterPlayer&, int) { return std::nullopt; });
    EXPECT_EQ(idle.BotWins, 3) << "even the easiest bot finishes a player who never moves";
    const Tally random = PlayBotMatches(BotDifficulty::Medium, 6, RandomPusher(11));
    EXPECT_GE(random.BotWins, 5) << "player " << random.PlayerWins << ", others " << random.Others;
}

TEST_F(BlobShooterBotQuality, AModestHunterDoesBetterAgainstEasyThanHard) {
    Launch("BotButton");
    const Tally easy = PlayBotMatches(BotDifficulty::Easy, 10, Hunter(false));
    const Tally hard = PlayBotMatches(BotDifficulty::Hard, 10, Hunter(false));
    std::printf("hunter against Easy: %d wins, %d losses, margin %d; against Hard: %d wins, %d losses, margin %d\n",
                easy.PlayerWins, easy.BotWins, easy.HealthMargin, hard.PlayerWins, hard.BotWins, hard.HealthMargin);
    EXPECT_GT(easy.PlayerWins * 100 + easy.HealthMargin, hard.PlayerWins * 100 + hard.HealthMargin);
    EXPECT_GE(easy.PlayerWins, hard.PlayerWins);
}

// Every weapon in play at one screen shape per case: four tanks driving and firing (standard, sniper, shotgun,
// bomb), then two (dual, missile), then two more (light, standard), each pictured when DUOMINO_SHOT_DIR is set; the
// zoom camera keeps every tank on the screen.
class BlobShooterShapes : public BlobShooterFlow, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void Circle(const std::vector<PlayerColor>& colors, double seconds) {
        std::vector<Vec2> seats;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            seats.push_back(SeatOf(colors[i]));
            driver->Touch(static_cast<int>(i), Engine::FingerEvent::Down, seats.back());
        }
        driver->RunFrames(2);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            for (std::size_t i = 0; i < seats.size(); ++i) {
                const float a = static_cast<float>(frame) * 0.025f + static_cast<float>(i) * 1.57f;
                driver->Touch(static_cast<int>(i), Engine::FingerEvent::Move,
                              seats[i] + Vec2(std::cos(a), std::sin(a)) * 150.0f);
            }
            driver->RunFrames(1);
        }
        for (std::size_t i = 0; i < seats.size(); ++i)
            driver->Touch(static_cast<int>(i), Engine::FingerEvent::Up, seats[i]);
        driver->RunFrames(1);
    }
    void ExpectTanksOnScreen(const std::string& tag) {
        auto* zoom = Engine::SceneManager::Current().Root().GetInChildren<ZoomCamera>();
        ASSERT_NE(zoom, nullptr);
        auto* camera = zoom->GetNode().Get<Engine::Camera>();
        ASSERT_NE(camera, nullptr);
        const auto [width, height] = GetParam();
        for (const auto& player : Controller()->Players()) {
            if (!player->IsAlive())
                continue;
            const Vec2 at = camera->WorldToScreen(player->GetNode().WorldPosition());
            EXPECT_GE(at.x, 0) << tag << ": " << ToString(player->Color);
            EXPECT_LE(at.x, width) << tag << ": " << ToString(player->Color);
            EXPECT_GE(at.y, 0) << tag << ": " << ToString(player->Color);
            EXPECT_LE(at.y, height) << tag << ": " << ToString(player->Color);
        }
    }
};

TEST_P(BlobShooterShapes, EveryWeaponPlaysOnTheScreen) {
    const auto [width, height] = GetParam();
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{.Seed = 5, .Width = width, .Height = height});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 20));
    const GameData* game = AppConfig::Instance().FindGameData("BLOB_SHOOTER");
    ASSERT_NE(game, nullptr);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    struct Setup {
        GameMode Mode;
        std::vector<std::string> Weapons;
        std::string Tag;
    };
    const std::vector<Setup> setups{
        {GameMode::Standard4Player,
         {"BLOB_SHOOTER_WEAPON_STANDARD", "BLOB_SHOOTER_WEAPON_SNIPER", "BLOB_SHOOTER_WEAPON_SHOTGUN",
          "BLOB_SHOOTER_WEAPON_BOMB"},
         "4p"},
        {GameMode::Standard2Player, {"BLOB_SHOOTER_WEAPON_DUAL", "BLOB_SHOOTER_WEAPON_MISSILE"}, "2p-dual-missile"},
        {GameMode::Standard3Player,
         {"BLOB_SHOOTER_WEAPON_LIGHT", "BLOB_SHOOTER_WEAPON_STANDARD", "BLOB_SHOOTER_WEAPON_MISSILE"},
         "3p-light"},
    };
    const std::vector<PlayerColor> colors{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow};
    for (const Setup& setup : setups) {
        for (std::size_t i = 0; i < setup.Weapons.size(); ++i)
            BlobShooterPersistence::WeaponOf(colors[i])->Set(setup.Weapons[i]);
        FlowController::StartGame(*game, setup.Mode);
        ASSERT_TRUE(driver->UntilScene("BlobShooter", 4));
        ASSERT_TRUE(WaitForStart());
        for (std::size_t i = 0; i < setup.Weapons.size(); ++i)
            EXPECT_EQ(Controller()->WeaponIdOf(colors[i]), setup.Weapons[i]);
        Circle({colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(setup.Weapons.size())}, 2.4);
        Shot(setup.Tag + "-" + size);
        ExpectTanksOnScreen(setup.Tag + " " + size);
        FlowController::QuitGame();
        ASSERT_TRUE(driver->UntilScene("HomeScene", 4));
        driver->Wait(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlobShooterShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1440, 1920}));

// Every weapon against every other, two hunters at once, each pairing played from both ends of the arena: no weapon
// wins all its duels and none loses them all. A case per weapon, so that the duels spread over the test jobs: the
// weapon meets every other as Blue and as Red, each duel on the seed it has in the whole round.
class BlobShooterWeaponFlow : public BlobShooterFlow, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BlobShooterWeaponFlow, NoWeaponIsSimplyTheBest) {
    Launch("TwoPlayerButton");
    const GameData* game = AppConfig::Instance().FindGameData("BLOB_SHOOTER");
    ASSERT_NE(game, nullptr);
    const std::vector<std::string>& ids = WeaponIds;
    const std::size_t w = GetParam();
    int wins = 0, losses = 0;
    std::string table;
    for (std::size_t other = 0; other < ids.size(); ++other)
        for (const bool asBlue : {true, false}) {
            if (other == w)
                continue;
            const std::size_t a = asBlue ? w : other, b = asBlue ? other : w;
            Engine::Random::Shared().Seed(static_cast<std::uint64_t>(31 * a + b));
            BlobShooterPersistence::BlueWeapon().Set(ids[a]);
            BlobShooterPersistence::RedWeapon().Set(ids[b]);
            FlowController::StartGame(*game, GameMode::Standard2Player);
            ASSERT_TRUE(driver->UntilScene("BlobShooter", 4));
            ASSERT_TRUE(WaitForStart());
            DriveAll({{PlayerColor::Blue, Hunter()}, {PlayerColor::Red, Hunter()}}, 90);
            driver->Until({.Met = [] { return !Running(); }}, 10);
            const bool blue = Tank(PlayerColor::Blue)->IsAlive(), red = Tank(PlayerColor::Red)->IsAlive();
            if (blue != red) {
                const bool won = blue == asBlue;
                wins += won;
                losses += !won;
            }
            table += ids[a].substr(20) + " v " + ids[b].substr(20) + ": " +
                     (blue == red ? "-"
                      : blue      ? "<"
                                  : ">") +
                     "  ";
            FlowController::QuitGame();
            ASSERT_TRUE(driver->UntilScene("HomeScene", 4));
            driver->Wait(0.3);
        }
    std::printf("%s\n%s: %d won, %d lost\n", table.c_str(), ids[w].c_str(), wins, losses);
    EXPECT_GT(losses, 0) << ids[w] << " wins every duel";
    EXPECT_GT(wins, 0) << ids[w] << " loses every duel";
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, BlobShooterWeaponFlow, ::testing::Range<std::size_t>(0, WeaponIds.size()),
                         [](const auto& info) { return WeaponIds[info.param].substr(20); });
