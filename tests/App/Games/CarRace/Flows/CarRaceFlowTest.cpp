// The car race through the whole app, by real touches from a first launch: the home list, the game's home, the car
// dialog, a race against the bot, two players over every track (Blue driving by its joystick), a leagues race, and
// random fingers over running races. Each case is a fresh app (a process of its own).
#include "App/Core/FlowController.hpp"
#include "App/Games/CarRace/CarRaceGameController.hpp"
#include "App/Games/CarRace/CarRaceMapPreview.hpp"
#include "App/Match/Game.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Support/GameFlow.hpp"
#include "Support/HomeListNavigation.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::CarRace;
using Engine::Vec2;

namespace {

class CarRaceFlow : public TestSupport::GameFlow {
protected:
    CarRaceFlow() : GameFlow("carrace-flow") {}

    // A first launch with the maps in the given order, the mode picked in the first visit's dialog.
    void Launch(const char* modeButton, std::vector<std::string> maps = {}) {
        Platform::DriverOptions options{.Seed = 9};
        if (!maps.empty()) {
            const nlohmann::json remote = {
                {"CAR_RACE_CONFIG",
                 {{"DefaultMapOrder", maps}, {"MapOrderGameModeOverrides", nlohmann::json::object()}}}};
            options = WithRemote(options, remote);
        }
        GameFlow::Launch(options, modeButton);
    }

    CarRaceGameController* Controller() const { return InScene<CarRaceGameController>(); }

    // The car dialog by touch: a look at the next car and back, then Select for every selector that shows.
    void ChooseCars() {
        ASSERT_TRUE(driver->UntilNode("SkinSelectDialog", 3));
        driver->Wait(0.5);
        Shot("cars");
        driver->TapNode("NextButton");
        driver->Wait(0.4);
        EXPECT_TRUE(Shows("GetButtonsWrapper")) << "the second car is locked at first";
        driver->TapNode("PrevButton");
        driver->Wait(0.4);
        for (int tries = 0; tries < 4 && Shows("SkinSelectDialog") && Shows("SaveButton"); ++tries) {
            driver->TapNode("SaveButton");
            driver->Wait(0.4);
        }
    }

    // The game's tile on the home list, scrolled to when it lies further down, then tapped where it came to rest.
    void TapGameTile() {
        const float height = static_cast<float>(driver->Options().Height);
        const float width = static_cast<float>(driver->Options().Width);
        const auto tile = [&]() -> std::optional<Platform::ScreenNode> {
            for (const auto& node : driver->Nodes())
                if (node.Text == "Car Race" && node.Rect.Y > height * 0.15f &&
                    node.Rect.Y + node.Rect.Height < height * 0.9f)
                    return node;
            return std::nullopt;
        };
        for (int scroll = 0; scroll < 8 && !tile(); ++scroll) {
            const Vec2 from{width / 2, height * 0.75f}, to{width / 2, height * 0.45f};
            TestSupport::DragFinger(*driver, from, to);
            driver->Wait(1);
        }
        bool shown = false;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
            driver->Wait(0.6);
            const auto found = tile();
            ASSERT_TRUE(found) << "the car race's tile on the home list";
            driver->Tap(found->Rect.Center());
            shown = driver->UntilNode("PlayButton", 2);
        }
        ASSERT_TRUE(shown);
    }

    // From the home list to the race: the game's tile, Play, the bot level and the slides when they come, the car
    // dialog of the pre-start hook.
    void OpenAndPlay(const std::string& scene) {
        TapGameTile();
        driver->Wait(1);
        Shot("game-home");
        Play(scene);
    }

    // Play on the game's home, then the bot level and the slides when they come and the car dialog.
    void Play(const std::string& scene) {
        driver->TapNode("PlayButton");
        driver->Wait(0.8);
        for (int step = 0; step < 4 && driver->SceneName() != scene; ++step) {
            if (Shows("SkinSelectDialog")) {
                ChooseCars();
                break;
            }
            if (Shows("PlayButton"))
                driver->TapNode("PlayButton");
            driver->Wait(0.8);
        }
        ASSERT_TRUE(driver->UntilScene(scene, 4));
        driver->Wait(0.3);
    }

    // Blue drives by its joystick: a finger held on the lower half, pushed toward the road a little ahead of the car,
    // until the match is over or the time is up.
    void DriveBlue(double seconds) {
        CarRaceGameController* controller = Controller();
        ASSERT_NE(controller, nullptr);
        const auto area = Find("BlueJoystick");
        ASSERT_TRUE(area);
        const Vec2 centre = area->Rect.Center();
        driver->Touch(1, Engine::FingerEvent::Down, centre);
        driver->RunFrames(2);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); frame += 3) {
            Game* game = Game::Instance();
            if (!game || game->State() == GameState::Over)
                break;
            CarRaceCar* car = controller->FindCar(PlayerColor::Blue);
            if (car && controller->Road) {
                const float t = controller->Progress(PlayerColor::Blue);
                const Vec2 ahead = Vec2(controller->Road->Spline().Position(t + 0.9f / controller->Road->Length()));
                Vec2 d = ahead - Vec2(car->GetNode().WorldPosition());
                d = glm::length(d) > 0 ? d / glm::length(d) : Vec2(0, 1);
                driver->Touch(1, Engine::FingerEvent::Move, centre + Vec2(d.x, -d.y) * 100.0f);
            }
            driver->RunFrames(3);
        }
        driver->Touch(1, Engine::FingerEvent::Up, centre);
        driver->RunFrames(1);
    }

    static Platform::Condition Running() {
        return {[] { return Game::Instance() && Game::Instance()->State() == GameState::Started; }};
    }

    void ExpectResult(const std::string& title) { GameFlow::ExpectResult(title, {}, 2); }
};

} // namespace

TEST_F(CarRaceFlow, AgainstTheBotAnIdlePlayerIsBeaten) {
    Launch("BotButton");
    driver->TakeEvents();
    OpenAndPlay("CarRace");
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    ASSERT_TRUE(driver->UntilEvent("GAME_STARTED", 5));
    CarRaceGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_STREQ(controller->Map->Id.c_str(), "GRASS") << "the first match plays the first map of the order";
    driver->Wait(3);
    Shot("bot-race");
    ASSERT_TRUE(driver->UntilEvent("GAME_COMPLETED", 60));
    ExpectResult("BOT WINS!");
    Shot("bot-result");
}

TEST_F(CarRaceFlow, TheTrackDialogShowsEveryTrackAndTheChosenOneIsRaced) {
    Launch("TwoPlayerButton");
    TapGameTile();
    driver->Wait(1);
    // The track option is the first option button.
    std::optional<Platform::ScreenNode> option;
    for (const auto& node : driver->Nodes())
        if ((node.Name == "CustomizationButton" || node.Path.find("/CustomizationButton/") != std::string::npos) &&
            node.Rect.Width > 100 && (!option || node.Rect.X < option->Rect.X - 1))
            option = node;
    ASSERT_TRUE(option);
    driver->Tap(option->Rect.Center());
    ASSERT_TRUE(driver->UntilNode("CustomizationDialog", 3));
    driver->Wait(0.6);
    const auto* tiles = Engine::SceneManager::Current().Root().GetInChildren<MapPreviewTiles>();
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->Previews().size(), 5u) << "a preview per track, none for Random";
    for (const auto& preview : tiles->Previews()) {
        ASSERT_TRUE(preview && preview->Built);
        EXPECT_EQ(preview->Camera->Background, preview->Built->BackgroundColor);
        EXPECT_TRUE(preview->Container->ActiveInHierarchy()) << "no frame was rasterised: the maps wait to be drawn";
    }
    // A rasterised frame puts the maps in their strips; from then on they stay out of the frame until a strip must
    // be drawn again.
    const auto picture =
        std::filesystem::temp_directory_path() / ("carrace-tracks-" + TestSupport::ProcessTag() + ".png");
    driver->Shot(picture.string());
    std::filesystem::remove(picture);
    driver->RunFrames(1);
    for (const auto& preview : tiles->Previews())
        EXPECT_FALSE(preview->Container->ActiveInHierarchy()) << preview->Map->Id << ": drawn, yet still walked";
    tiles->Previews().front()->Camera->Redraw();
    driver->RunFrames(1);
    for (const auto& preview : tiles->Previews())
        EXPECT_TRUE(preview->Container->ActiveInHierarchy()) << preview->Map->Id << ": a strip to draw again";
    Shot("tracks");
    const float width = static_cast<float>(driver->Options().Width);
    const float height = static_cast<float>(driver->Options().Height);
    for (const char* label : {"Random", "Grass", "Island", "Desert", "Ice", "Sunset"}) {
        bool whole = false;
        for (const auto& node : driver->Nodes())
            whole = whole || (node.Text == label && node.Rect.X >= 0 && node.Rect.X + node.Rect.Width <= width &&
                              node.Rect.Y >= 0 && node.Rect.Y + node.Rect.Height <= height);
        EXPECT_TRUE(whole) << label << ": every choice is in sight at once, with no scrolling";
    }
    // Desert's tile, reached by tapping the tiles on its way (a tapped tile comes to the middle), then Select.
    std::optional<Platform::ScreenNode> desert;
    for (int step = 0; step < 4 && !desert; ++step) {
        std::optional<Platform::ScreenNode> rightmost;
        for (const auto& node : driver->Nodes()) {
            if (node.Rect.X < 0 || node.Rect.X + node.Rect.Width > width)
                continue;
            if (node.Text == "Desert")
                desert = node;
            else if ((node.Text == "Grass" || node.Text == "Island") && (!rightmost || node.Rect.X > rightmost->Rect.X))
                rightmost = node;
        }
        if (!desert && rightmost) {
            driver->Tap(rightmost->Rect.Center());
            driver->Wait(0.6);
        }
    }
    ASSERT_TRUE(desert);
    driver->Tap(desert->Rect.Center());
    driver->Wait(0.6);
    driver->TapNode("SaveButton");
    driver->Wait(0.8);
    EXPECT_EQ(CarRacePersistence::Map().Value(), "DESERT");
    EXPECT_EQ(Engine::SceneManager::Current().Root().GetInChildren<MapPreviewTiles>(), nullptr)
        << "the previews go with the dialog";
    EXPECT_EQ(Engine::SceneManager::Current().Root().FindDeep("CarRaceMapPreviews"), nullptr);
    Play("CarRace");
    ASSERT_NE(Controller(), nullptr);
    ASSERT_TRUE(Controller()->Map);
    EXPECT_EQ(Controller()->Map->Id, "DESERT");
}

TEST_F(CarRaceFlow, TwoPlayersRaceEveryTrackAndBlueDrivingItsJoystickWins) {
    Launch("TwoPlayerButton", {"GRASS", "ISLAND", "DESERT", "ICE", "SUNSET"});
    OpenAndPlay("CarRace");
    const char* maps[] = {"GRASS", "ISLAND", "DESERT", "ICE", "SUNSET"};
    for (int race = 0; race < 5; ++race) {
        CarRaceGameController* controller = Controller();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->Map);
        EXPECT_EQ(controller->Map->Id, maps[race]);
        // Both joysticks are bound in the two-player mode.
        EXPECT_EQ(controller->Joysticks().size(), 2u);
        ASSERT_TRUE(driver->Until(Running(), 5));
        DriveBlue(45);
        ExpectResult("BLUE WINS!");
        Shot(std::string("two-players-") + maps[race]);
        if (race == 4)
            break;
        driver->TapNode("RematchButton");
        for (int tries = 0; tries < 20; ++tries) {
            driver->Wait(0.5);
            if (Shows("Close"))
                driver->TapNode("Close");
            if (Shows("SkinSelectDialog"))
                ChooseCars();
            CarRaceGameController* next = Controller();
            if (driver->SceneName() == "CarRace" && next && next != controller && next->Map &&
                next->Map->Id == maps[race + 1])
                break;
        }
    }
}

TEST_F(CarRaceFlow, ALeaguesRaceWonByTouchEndsInTheLeaguesResult) {
    Launch("LeaguesButton");
    TapGameTile();
    driver->Wait(1);
    driver->TapNode("PlayButton");
    for (int step = 0; step < 4 && driver->SceneName() != "CarRaceLeagues"; ++step) {
        driver->Wait(0.8);
        if (Shows("SkinSelectDialog"))
            ChooseCars();
        else if (Shows("PlayButton"))
            driver->TapNode("PlayButton");
    }
    ASSERT_TRUE(driver->UntilScene("CarRaceLeagues", 4));
    CarRaceGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&controller->BotDifficulty(), &CarRaceBotDifficulty::VERY_EASY) << "the first leagues race";
    ASSERT_TRUE(driver->Until(Running(), 8));
    DriveBlue(50);
    ASSERT_TRUE(driver->UntilNode("LeaguesGameOverDialog", 6));
    CarRaceCar* blue = controller->FindCar(PlayerColor::Blue);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->Get<CarRaceLapTracker>()->LapsCompleted(), 1) << "Blue crossed the line first";
    driver->Wait(2);
    Shot("leagues-result");
}

TEST_F(CarRaceFlow, RandomFingersPauseAndRestartLeaveNoErrorAndNoStuckRace) {
    Launch("TwoPlayerButton");
    OpenAndPlay("CarRace");
    EXPECT_NO_THROW(driver->Monkey({.Seconds = 40, .Fingers = 4, .Spare = {"QuitButton", "MenuButton"}}));
    driver->Wait(2);
    for (const char* button : {"ResumeButton", "RematchButton", "PlayButton"})
        if (Shows(button)) {
            driver->TapNode(button);
            driver->Wait(1);
        }
    for (int i = 0; i < 6 && Shows("SkinSelectDialog"); ++i) {
        if (Shows("SaveButton"))
            driver->TapNode("SaveButton");
        else if (Shows("ContinueButton"))
            driver->TapNode("ContinueButton");
        else if (Shows("CloseButton"))
            driver->TapNode("CloseButton");
        driver->Wait(0.5);
    }
    // A pause the fingers asked for last may only now have opened.
    for (int i = 0; i < 4 && !Shows("ResumeButton") && driver->SceneName() == "CarRace"; ++i)
        driver->Wait(0.5);
    for (int i = 0; i < 4 && Shows("ResumeButton"); ++i) {
        driver->TapNode("ResumeButton");
        driver->Wait(1);
    }
    ASSERT_TRUE(driver->UntilScene("CarRace", 3)) << driver->SceneName();
    ASSERT_TRUE(driver->Until(Running(), 6));
    DriveBlue(45);
    ExpectResult("BLUE WINS!");
}
