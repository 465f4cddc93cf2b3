// The match's chrome on every screen shape from 9:21 to 3:4, through the whole app: the one pause button at the top
// centre (or on a split screen's split), and the pause button, the player bars and the sticks' pads clear of the
// play, whose extent each case states in world units and the scene's own camera puts on the screen.
#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Games/DieLast/DieLastConfig.hpp"
#include "App/Games/NumberMemory/NumberMemoryGameController.hpp"
#include "App/Games/Parts/ClearOfPlay.hpp"
#include "App/Games/Parts/ZoomCamera.hpp"
#include "App/Match/PlayerBars.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Platform/Headless/Driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Zintworks::Duomino;
using Platform::Json;
using Platform::ScreenRect;

struct Shape {
    const char* Name;
    int Width, Height;
};
constexpr Shape Shapes[] = {{"9:16", 1080, 1920}, {"9:21", 1080, 2520}, {"3:4", 1440, 1920}};

struct Case {
    const char* Game;
    const char* Mode;
    // The play's half extent around the world's origin (the table with its goal housings, the largest arena with its
    // walls, both courses from floor to floor); a zero width spans the screen's.
    Engine::Vec2 PlayHalf;
    bool PauseOnSplit = false;
    // The map a game with a map choice plays (die last's, started from its explainer).
    const char* Map = nullptr;
    // A camera that follows its play over a world that runs under the whole screen (a race's track): the play is
    // the screen between the HUD's grounded bands, which holds the region where the camera keeps the cars.
    bool Bands = false;
};
const Case Cases[] = {
    {"AIR_HOCKEY", "Standard2Player", {2.58f, 5.2f}},
    {"AIR_HOCKEY", "StandardBot", {2.58f, 5.2f}},
    {"BLOB_SHOOTER", "Standard2Player", {6.1f, 8.6f}},
    {"BLOB_SHOOTER", "Standard4Player", {6.1f, 8.6f}},
    {"FLAPPY_FRIENDS", "Standard2Player", {0, 4.2f}, true},
    {"FLAPPY_FRIENDS", "Standard4Player", {0, 4.2f}, true},
    // The lava's hexagons, a round arena with its wall, the ship's deck.
    {"DIE_LAST", "Standard2Player", {3.4f, 3.4f}, false, "LAVA"},
    {"DIE_LAST", "Standard4Player", {3.4f, 3.4f}, false, "LAVA"},
    {"DIE_LAST", "Standard4Player", {3.4f, 3.4f}, false, "SPINNING_LASER"},
    {"DIE_LAST", "Standard4Player", {2.9f, 4.3f}, false, "BOMBARDMENT"},
    {"LUDO", "Standard4Player", {2.75f, 2.75f}},
    {"LUDO", "StandardBot", {2.75f, 2.75f}},
    // The zoom camera's ellipse at its base size, where it keeps both cars.
    {"CAR_RACE", "Standard2Player", {0, 2.25f}, false, nullptr, true},
    {"CAR_RACE", "StandardBot", {0, 2.25f}, false, nullptr, true},
};

bool Overlap(const ScreenRect& a, const ScreenRect& b, float slack = 2) {
    return a.X + slack < b.X + b.Width && b.X + slack < a.X + a.Width && a.Y + slack < b.Y + b.Height &&
           b.Y + slack < a.Y + a.Height;
}

std::string Describe(const ScreenRect& r) {
    return "[" + std::to_string(static_cast<int>(r.X)) + ", " + std::to_string(static_cast<int>(r.Y)) + ", " +
           std::to_string(static_cast<int>(r.Width)) + " x " + std::to_string(static_cast<int>(r.Height)) + "]";
}

// The union of the rects of what shows under a node of that name (its face, lip and icon; not the soft shadow round
// it, nor a bar's turn indicator, which slides out only on its turn).
std::optional<ScreenRect> Under(const std::vector<Platform::ScreenNode>& nodes, const std::string& name) {
    std::optional<ScreenRect> box;
    for (const auto& node : nodes)
        if (Platform::OnPath(node, name) && !Platform::OnPath(node, "Shadow") &&
            !Platform::OnPath(node, "TurnIndicator") && node.Rect.Width > 0 && node.Rect.Height > 0) {
            if (!box) {
                box = node.Rect;
                continue;
            }
            const float x0 = std::min(box->X, node.Rect.X), y0 = std::min(box->Y, node.Rect.Y);
            const float x1 = std::max(box->X + box->Width, node.Rect.X + node.Rect.Width);
            const float y1 = std::max(box->Y + box->Height, node.Rect.Y + node.Rect.Height);
            box = ScreenRect{x0, y0, x1 - x0, y1 - y0};
        }
    return box;
}

// The play on the screen, through the scene's world camera.
ScreenRect PlayOnScreen(const Case& c, const Shape& shape) {
    Engine::Camera* camera = nullptr;
    if (Engine::Node* node = Engine::SceneManager::Current().Root().Find("Camera"))
        camera = node->Get<Engine::Camera>();
    EXPECT_NE(camera, nullptr);
    if (!camera)
        return {};
    const float perUnit = static_cast<float>(shape.Height) / (2 * camera->HalfHeight);
    const Engine::Vec3 at = camera->GetNode().WorldPosition();
    const float cx = shape.Width / 2.0f - at.x * perUnit, cy = shape.Height / 2.0f + at.y * perUnit;
    const float halfWidth = c.PlayHalf.x > 0 ? c.PlayHalf.x * perUnit : shape.Width / 2.0f;
    return {cx - halfWidth, cy - c.PlayHalf.y * perUnit, 2 * halfWidth, 2 * c.PlayHalf.y * perUnit};
}

// The screen between the grounds of a race's bands, which hide the track from the screen's edges in.
ScreenRect BetweenTheBands(const std::vector<Platform::ScreenNode>& nodes, const ScreenRect& screen) {
    float low = 0, high = screen.Height;
    int bands = 0;
    for (const auto& node : nodes)
        if (node.Name == "Band" && Platform::OnPath(node, "TrackBands") && node.Rect.Width >= screen.Width - 2) {
            ++bands;
            if (node.Rect.Center().y < screen.Height / 2)
                low = std::max(low, node.Rect.Y + node.Rect.Height);
            else
                high = std::min(high, node.Rect.Y);
        }
    EXPECT_EQ(bands, 2) << "a ground under the chrome at the top and the bottom";
    return {0, low, screen.Width, high - low};
}

void Start(Platform::Driver& driver, const Case& c) {
    if (c.Map)
        DieLast::DieLastPersistence::Map().Set(c.Map);
    driver.Request(Json{{"do", "start"}, {"game", c.Game}, {"mode", c.Mode}, {"difficulty", "Easy"}});
    ASSERT_TRUE(driver.UntilNode("PauseButton", 8));
    if (c.Map) {
        ASSERT_TRUE(driver.UntilNode("StartButton", 4)) << "the map's explainer";
        driver.Wait(1);
        driver.TapNode("StartButton");
    }
    driver.Wait(2.5); // the countdown, the tanks' arrival and the canvas's first layout
}

class ShapeFlow : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const Shape& shape = GetParam();
        driver = std::make_unique<Platform::Driver>(
            Platform::DriverOptions{.Seed = 5, .Width = shape.Width, .Height = shape.Height});
        ASSERT_TRUE(driver->UntilScene(App::HomeSceneName, 20));
        driver->Wait(1);
    }
    void TearDown() override {
        if (driver) {
            for (const auto& line : driver->TakeLog())
                EXPECT_NE(line.Level, "error") << line.Text;
        }
        driver.reset();
    }
    std::unique_ptr<Platform::Driver> driver;
};

TEST_P(ShapeFlow, ThePauseButtonTheBarsAndThePadsStandClearOfThePlay) {
    const Shape& shape = GetParam();
    const ScreenRect screen{0, 0, static_cast<float>(shape.Width), static_cast<float>(shape.Height)};
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(c.Game) + " " + c.Mode + " at " + shape.Name);
        Start(*driver, c);
        const auto nodes = driver->Nodes();
        ScreenRect play = PlayOnScreen(c, shape);
        if (c.Bands) {
            const ScreenRect between = BetweenTheBands(nodes, screen);
            EXPECT_LE(between.Y, play.Y + 2) << "the cars' region reaches under the top band";
            EXPECT_GE(between.Y + between.Height, play.Y + play.Height - 2)
                << "the cars' region reaches under the bottom band";
            play = between;
        }
        EXPECT_GE(play.Y, -2) << "the play stands whole on the screen " << Describe(play);
        EXPECT_LE(play.Y + play.Height, screen.Height + 2) << Describe(play);
        EXPECT_GE(play.X, -2) << Describe(play);
        EXPECT_LE(play.X + play.Width, screen.Width + 2) << Describe(play);
        std::vector<std::pair<std::string, ScreenRect>> chrome;
        for (const char* name :
             {"PauseButton", "BluePlayerBar", "RedPlayerBar", "GreenPlayerBar", "YellowPlayerBar", "BotPlayerBar"})
            if (auto box = Under(nodes, name))
                chrome.emplace_back(name, *box);
        // Each seat's pad, under its own joystick.
        for (const char* name : {"BlueJoystick", "RedJoystick", "GreenJoystick", "YellowJoystick", "JoystickBlue",
                                 "JoystickRed", "JoystickGreen", "JoystickYellow"}) {
            std::vector<Platform::ScreenNode> own;
            for (const auto& node : nodes)
                if (Platform::OnPath(node, name) && !(c.Bands && Platform::OnPath(node, "Hand")))
                    own.push_back(node); // a race's hand shows the way off the start line and goes once under way
            if (auto box = Under(own, "Pad"))
                chrome.emplace_back(name, *box);
        }
        const auto pause = Under(nodes, "PauseButton");
        ASSERT_TRUE(pause.has_value()) << "one pause button";
        EXPECT_NEAR(pause->Center().x, shape.Width / 2.0f, 2) << "the pause button stands at the middle";
        if (c.PauseOnSplit) {
            EXPECT_NEAR(pause->Center().y, shape.Height / 2.0f, 30) << "on the split";
        } else {
            EXPECT_LT(pause->Center().y, shape.Height / 4.0f) << "at the top";
        }
        for (const auto& [name, box] : chrome) {
            SCOPED_TRACE(name);
            if (name == "PauseButton" && c.PauseOnSplit)
                continue; // on the split between the two courses, which is no part of either
            EXPECT_FALSE(Overlap(box, play)) << Describe(box) << " over the play " << Describe(play);
        }
    }
}

// The race's camera frames the cars in the track between its bands as it would on a whole screen: however far apart
// they drive, the farthest stays within 45 % of the track's half-height from the middle and 65 % of its half-width,
// so that as much road ahead of it stays in sight. The cars are stood in for by two marks the camera follows instead.
TEST_P(ShapeFlow, TheRaceKeepsTheRoadBeyondItsCarsInSightBetweenTheBands) {
    const Shape& shape = GetParam();
    const ScreenRect screen{0, 0, static_cast<float>(shape.Width), static_cast<float>(shape.Height)};
    Start(*driver, {"CAR_RACE", "Standard2Player", {}});
    const ScreenRect play = BetweenTheBands(driver->Nodes(), screen);
    EXPECT_NEAR(play.Center().y, shape.Height / 2.0f, 2) << "the track's middle is the screen's";
    Engine::Node* cameraNode = Engine::SceneManager::Current().Root().Find("Camera");
    ASSERT_NE(cameraNode, nullptr);
    auto* camera = cameraNode->Get<Engine::Camera>();
    auto* zoom = cameraNode->Get<ZoomCamera>();
    ASSERT_TRUE(camera && zoom);
    Engine::Node& marks = Engine::SceneManager::Current().Root().AddChild("Marks");
    struct Spread {
        Engine::Vec2 Apart;
        Engine::Vec2 Share; // the farthest share of the track's half extents a mark may take
    };
    for (const Spread& spread : {Spread{{0, 12}, {0, 0.45f}}, Spread{{12, 0}, {0.65f, 0}},
                                 Spread{{9, 7}, {0.65f, 0.45f}}, Spread{{0, 30}, {0, 0.45f}}}) {
        SCOPED_TRACE(std::to_string(spread.Apart.x) + " by " + std::to_string(spread.Apart.y));
        const Engine::Vec2 at{cameraNode->WorldPosition()};
        Engine::Node& a = marks.AddChild("A");
        Engine::Node& b = marks.AddChild("B");
        a.SetWorldPosition(Engine::Vec3(at + spread.Apart / 2.0f, 0));
        b.SetWorldPosition(Engine::Vec3(at - spread.Apart / 2.0f, 0));
        zoom->SetTargets({a, b});
        driver->RunFrames(2);
        const float perUnit = shape.Height / (2 * camera->HalfHeight);
        const Engine::Vec2 offset = spread.Apart / 2.0f * perUnit; // from the view's middle, in pixels
        if (spread.Share.y > 0) {
            EXPECT_LE(std::abs(offset.y), spread.Share.y * play.Height / 2 + 2)
                << "a car " << offset.y << " px above the middle of a track " << play.Height << " px tall";
        }
        if (spread.Share.x > 0) {
            EXPECT_LE(std::abs(offset.x), spread.Share.x * play.Width / 2 + 2)
                << "a car " << offset.x << " px beside the middle of a track " << play.Width << " px wide";
        }
        a.Destroy();
        b.Destroy();
    }
}

// Number memory's two sides meet at the pause button whatever the screen's height: the displays stand by the split,
// and each keypad fills the room towards its edge, with 2, 3 and 4 players. Each keypad faces its own players (its
// top row, 1 2 3, the farthest from them) and stays clear of the bars and the pause button. The players answer right
// until each side has had its keypad open.
TEST_P(ShapeFlow, NumberMemoryKeypadsAndDisplaysUseTheHeight) {
    const Shape& shape = GetParam();
    const float perPixel = std::max(1080.0f / shape.Width, 1920.0f / shape.Height); // canvas units per pixel
    const float half = shape.Height / 2.0f;
    for (const char* mode : {"Standard2Player", "Standard3Player", "Standard4Player"}) {
        SCOPED_TRACE(mode);
        Start(*driver, {"NUMBER_MEMORY", mode, {}});
        Engine::Node* node = Engine::SceneManager::Current().Root().FindDeep("NumberMemoryGameController");
        auto* controller = node ? node->Get<NumberMemory::NumberMemoryGameController>() : nullptr;
        ASSERT_NE(controller, nullptr);
        bool seen[2] = {false, false}; // the bottom side's keypad, the top side's
        for (int turn = 0; turn < 6 && !(seen[0] && seen[1]); ++turn) {
            ASSERT_TRUE(driver->Until({[&] { return controller->Typing(); }}, 12)) << "a number shown, then typed";
            driver->Wait(0.4); // the keypad's pop
            const auto nodes = driver->Nodes();
            std::optional<ScreenRect> wells[2];
            for (const bool top : {false, true}) {
                std::vector<Platform::ScreenNode> own;
                for (const auto& n : nodes)
                    if (Platform::OnPath(n, top ? "TopSide" : "BottomSide"))
                        own.push_back(n);
                wells[top] = Under(own, "NumberMemoryWell");
                const auto keypad = Under(own, "NumberMemoryKeyboard");
                if (!keypad)
                    continue;
                SCOPED_TRACE(top ? "the top side" : "the bottom side");
                seen[top] = true;
                const auto one = Under(own, "Key1"), zero = Under(own, "Key0");
                ASSERT_TRUE(one && zero);
                EXPECT_GE(keypad->Height, 0.55f * half) << "a keypad " << Describe(*keypad) << " in a half " << half;
                EXPECT_GE(top ? keypad->Y : keypad->Y - half, -2) << Describe(*keypad);
                EXPECT_LE(top ? keypad->Y + keypad->Height : keypad->Y + keypad->Height - half, half + 2)
                    << Describe(*keypad);
                EXPECT_EQ(one->Center().y < zero->Center().y, !top) << "the keys read from the side's own edge";
                for (const char* chrome :
                     {"PauseButton", "BluePlayerBar", "RedPlayerBar", "GreenPlayerBar", "YellowPlayerBar"})
                    if (auto box = Under(nodes, chrome)) {
                        EXPECT_FALSE(Overlap(*keypad, *box)) << chrome << " " << Describe(*box) << " over it";
                    }
            }
            ASSERT_TRUE(wells[0] && wells[1]);
            const float middle = (wells[0]->Y - (wells[1]->Y + wells[1]->Height)) * perPixel;
            EXPECT_LE(middle, 240) << "the room between the displays, in canvas units";
            for (int digit : controller->HiddenNumber())
                driver->TapNode("Key" + std::to_string(digit));
            driver->TapNode("KeyEnter");
            driver->Wait(0.5);
        }
        EXPECT_TRUE(seen[0] && seen[1]) << "each side's keypad open in turn";
    }
}

// Ultimate tic-tac-toe's board grows until the screen's sides or the bands that the pause button and the bars need
// stop it, so that its 81 cells are as large as the shape allows; the chrome stays clear of it.
TEST_P(ShapeFlow, TheUltimateBoardIsAsLargeAsTheShapeAllows) {
    const Shape& shape = GetParam();
    const float perPixel = std::max(1080.0f / shape.Width, 1920.0f / shape.Height); // canvas units per pixel
    Start(*driver, {"ULTIMATE_TIC_TAC_TOE", "Standard2Player", {}});
    const auto nodes = driver->Nodes();
    const auto board = Under(nodes, "UltimateTicTacToeBigBoard");
    ASSERT_TRUE(board.has_value());
    const float sides = std::min(board->X, shape.Width - board->X - board->Width) * perPixel;
    const float bands = std::min(board->Y, shape.Height - board->Y - board->Height) * perPixel;
    EXPECT_TRUE(sides <= 30 || bands <= ClearOfPlay::ChromeBand + 10)
        << "a board " << Describe(*board) << " with " << sides << " beside it and " << bands << " above or below";
    for (const char* name : {"PauseButton", "BluePlayerBar", "RedPlayerBar"})
        if (auto box = Under(nodes, name)) {
            EXPECT_FALSE(Overlap(*box, *board)) << name << " " << Describe(*box) << " over the board";
        }
}

// Every piece of the HUD keeps a margin from the pause button, each seat's turn tab slid out as on its turn: the
// games whose top bars stand in the pause button's band or just below it.
TEST_P(ShapeFlow, NoHudPieceCrowdsThePauseButtonWithEveryTurnTabOut) {
    const Shape& shape = GetParam();
    const float perPixel = std::max(1080.0f / shape.Width, 1920.0f / shape.Height); // canvas units per pixel
    const struct {
        const char* Game;
        const char* Mode;
    } cases[] = {{"ULTIMATE_TIC_TAC_TOE", "Standard2Player"},
                 {"MEMORY", "Standard4Player"},
                 {"TIC_TAC_TOE", "Standard2Player"},
                 {"GOLF", "Standard4Player"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Game) + " " + c.Mode + " at " + shape.Name);
        Start(*driver, {c.Game, c.Mode, {}});
        Engine::Node* barsNode = Engine::SceneManager::Current().Root().FindDeep("PlayerBars");
        auto* bars = barsNode ? barsNode->Get<PlayerBars>() : nullptr;
        ASSERT_NE(bars, nullptr);
        for (PlayerBar* bar : bars->Active())
            bar->ShowTurnIndicator();
        driver->Wait(0.6); // the tabs' slide
        const auto nodes = driver->Nodes();
        std::optional<ScreenRect> pause;
        for (const auto& node : nodes)
            if (Platform::OnPath(node, "PauseButton") && !Platform::OnPath(node, "Shadow") && node.Rect.Width > 0) {
                const ScreenRect& r = node.Rect;
                pause = pause ? ScreenRect{std::min(pause->X, r.X), std::min(pause->Y, r.Y),
                                           std::max(pause->X + pause->Width, r.X + r.Width) - std::min(pause->X, r.X),
                                           std::max(pause->Y + pause->Height, r.Y + r.Height) - std::min(pause->Y, r.Y)}
                              : r;
            }
        ASSERT_TRUE(pause.has_value());
        int tabs = 0;
        for (const auto& node : nodes) {
            if (!Platform::OnPath(node, "Hud") || Platform::OnPath(node, "PauseButton") ||
                Platform::OnPath(node, "Shadow") || node.Rect.Width <= 0 || node.Rect.Height <= 0 ||
                node.Rect.Width >= shape.Width - 2)
                continue; // the HUD's full-width layers hold nothing of their own
            tabs += node.Name == "TurnText";
            const ScreenRect& r = node.Rect;
            const float dx = std::max({pause->X - (r.X + r.Width), r.X - (pause->X + pause->Width), 0.0f});
            const float dy = std::max({pause->Y - (r.Y + r.Height), r.Y - (pause->Y + pause->Height), 0.0f});
            EXPECT_GE(std::hypot(dx, dy) * perPixel, Engine::Ui::Theme::Margin)
                << node.Path << " " << Describe(r) << " by the pause button " << Describe(*pause);
        }
        EXPECT_EQ(tabs, static_cast<int>(bars->Active().size())) << "every seat's tab out";
    }
}

// The store is a page of its own: its ground is opaque, so the home's header, with its own balance, does not show
// through. A game's big thumbnail wears the card's rim over its square picture, which gives it the card's round
// corners.
TEST_P(ShapeFlow, TheStoreHidesTheHomeAndTheThumbnailWearsItsRim) {
    ASSERT_TRUE(Screens::ShowStore);
    Screens::ShowStore();
    ASSERT_TRUE(driver->UntilNode("StoreScreen", 2));
    driver->Wait(1);
    Engine::Node* store = Engine::SceneManager::Current().Root().FindDeep("StoreScreen");
    ASSERT_NE(store, nullptr);
    auto* ground = store->Get<Engine::Ui::ImageView>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->Tint.A, 1) << "the home shows through the store's ground";
    driver->TapNode("CloseButton");
    driver->Wait(1);

    // The unlock dialog shows the game's big thumbnail, as the game's home does.
    const GameData* game = AppConfig::Instance().FindGameData("DIE_LAST");
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Screens::ShowUnlockGame);
    Screens::ShowUnlockGame(*game);
    ASSERT_TRUE(driver->UntilNode("UnlockGameDialog", 2));
    driver->Wait(1);
    const auto nodes = driver->Nodes();
    int pictures = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& picture = nodes[i];
        if (picture.Name != "Picture" || !Platform::OnPath(picture, "UnlockGameDialog"))
            continue;
        ++pictures;
        const std::string frame = picture.Path.substr(0, picture.Path.rfind('/'));
        std::optional<ScreenRect> rim;
        for (std::size_t j = i + 1; j < nodes.size(); ++j)
            if (nodes[j].Path == frame + "/Rim")
                rim = nodes[j].Rect;
        ASSERT_TRUE(rim.has_value()) << "a rim drawn over " << picture.Path;
        EXPECT_LE(rim->X, picture.Rect.X + 1);
        EXPECT_LE(rim->Y, picture.Rect.Y + 1);
        EXPECT_GE(rim->X + rim->Width, picture.Rect.X + picture.Rect.Width - 1);
        EXPECT_GE(rim->Y + rim->Height, picture.Rect.Y + picture.Rect.Height - 1);
    }
    EXPECT_GE(pictures, 1) << "the unlock dialog's thumbnail";
}

// The lava's pool runs past the screen's edges: no flat band of ground above or below it at any shape.
TEST_P(ShapeFlow, TheLavaFillsTheScreen) {
    const Shape& shape = GetParam();
    Start(*driver, {"DIE_LAST", "Standard2Player", {}, false, "LAVA"});
    Engine::Node* lava = Engine::SceneManager::Current().Root().FindDeep("Lava");
    auto* renderer = lava ? lava->Get<Engine::SpriteRenderer>() : nullptr;
    ASSERT_NE(renderer, nullptr);
    Engine::Camera* camera = nullptr;
    if (Engine::Node* node = Engine::SceneManager::Current().Root().Find("Camera"))
        camera = node->Get<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const Engine::Vec2 view{camera->HalfHeight * shape.Width / shape.Height, camera->HalfHeight};
    const Engine::Vec2 at = Engine::Vec2(camera->GetNode().WorldPosition()) - Engine::Vec2(lava->WorldPosition());
    // The pool is round: every corner of the view lies inside it.
    const float radius = renderer->DrawnSize().x * lava->WorldScale().x / 2;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            EXPECT_LT(glm::length(at + Engine::Vec2(sx * view.x, sy * view.y)), radius)
                << "the view's corner (" << sx << ", " << sy << ") beyond the pool of radius " << radius;
}

TEST_P(ShapeFlow, TheChessBoardKeepsThePageMarginAndItsEdgeLabelsReadable) {
    const Shape& shape = GetParam();
    Start(*driver, {"CHESS", "Standard2Player", {}});
    const auto nodes = driver->Nodes();
    const auto board = Under(nodes, "ChessBoard");
    ASSERT_TRUE(board.has_value());
    // Canvas units per pixel: the canvas is 1080 wide on a phone and 1920 tall on a wider screen.
    const float perPixel = std::max(1080.0f / shape.Width, 1920.0f / shape.Height);
    EXPECT_GE(board->X * perPixel, 46) << Describe(*board);
    EXPECT_GE((shape.Width - board->X - board->Width) * perPixel, 46) << Describe(*board);
    int labels = 0;
    for (const auto& node : nodes)
        if (Platform::OnPath(node, "Labels") && !node.Text.empty()) {
            ++labels;
            EXPECT_GE(node.Rect.Height * perPixel, 34) << node.Text << " stands " << node.Rect.Height << " px tall";
        }
    EXPECT_EQ(labels, 32) << "a rank or file at each edge square, both ways round";
}

// Named by the shape: a phone (9:16), a tall phone (9:21), a tablet (3:4).
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeFlow, ::testing::ValuesIn(Shapes), [](const auto& info) {
    return std::string(info.param.Width > 1080 ? "Tablet" : info.param.Height > 1920 ? "TallPhone" : "Phone");
});

} // namespace
