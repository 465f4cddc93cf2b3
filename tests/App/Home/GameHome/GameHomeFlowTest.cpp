// From the game home screen to the match by real touches: Play in every mode, the bot level and its face, the slides
// before a first match, the screen's own motion, the unlock dialog and the option dialogs.
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Home/GameHome/BotDifficulty.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/ItemMachine/ItemMachineDialog.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/ImageView.hpp"

#include "App/Home/GameHome/GameHomeFixture.hpp"
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

using namespace GameHomeTest;

// This game has neither slides nor options, so nothing stands between the screen's Play and the
// match. The scene it waits for is the id with "Scene" appended, as TestGame names it.
TEST_F(GameHomeFlow, PlayStartsTheMatchOfTheShownGameAndMode) {
    const GameData* game = Register(TestGame("GH_PLAIN"));
    ASSERT_NE(game, nullptr);
    Start();
    // Open lets 0.4 s pass after the show, so the tap below meets a screen that has come to rest.
    // A null here would mean that the scene context names no game home screen.
    GameHomeScreen* screen = Open(*game, GameMode::Standard2Player);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Shows("HowToPlayButton")) << "a game without slides has no slides button";
    EXPECT_FALSE(Shows("CustomizationsContent")) << "a game without options has no option area";
    driver->TapNode("PlayButton");
    ASSERT_TRUE(driver->UntilScene("GH_PLAINScene", 2));
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::Standard2Player);
    // The start is counted on the way into the match, in the record kept under the game's id.
    EXPECT_EQ(GamesPersistence::Get("GH_PLAIN").GameStarts.Value(), 1);
    ExpectNoErrors();
}

// The slider's stops are 0 for Easy, 0.5 for Medium and 1 for Hard. While a finger holds the
// handle the value runs freely and the text follows it. Letting go moves the value to a stop, and
// Play stores the level reached.
TEST_F(GameHomeFlow, TheBotLevelIsDraggedSnappedAndRemembered) {
    const GameData* game = Register(TestGame("GH_BOT"));
    Start();
    // Stored before the dialog opens, because the handle's starting place is read from it.
    GamesPersistence::Get("GH_BOT").LastBotDifficulty.Set(BotDifficulty::Medium);
    OpenBotLevel(*game);
    // The pointers taken from here on lead into the dialog's nodes. They hold as long as this
    // scene does, so after Play has changed the scene the checks read FlowController and the
    // stored value instead.
    auto* dialog = Engine::SceneManager::Current().Root().FindDeep("BotDifficultyDialog");
    ASSERT_NE(dialog, nullptr);
    auto* slider = dialog->GetInChildren<DifficultySlider>();
    auto* bot = dialog->GetInChildren<DifficultyBot>();
    auto* text = dialog->FindDeep("DifficultyText")->Get<Engine::Ui::TextView>();
    // The stored Medium: the handle in the middle, the text and the face at their Medium look.
    EXPECT_FLOAT_EQ(slider->Value, 0.5f);
    EXPECT_EQ(text->Text(), "MEDIUM");
    EXPECT_EQ(bot->Screen->Tint, bot->MediumColor);
    EXPECT_EQ(bot->FaceElements.front()->Tint, (Engine::Color{0, 0, 0, 1}));
    // The three faces are told apart in two ways: the Medium parts stand at full scale and the
    // Hard parts are shrunk to zero, while the Easy parts are switched off as a node.
    EXPECT_FLOAT_EQ(bot->MediumElements->Child(0).LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bot->HardElements->Child(0).LocalScale().x, 0.0f);
    EXPECT_FALSE(bot->EasyElements->ActiveSelf());

    // The rectangle of the track turns a fraction into a touch point. With X = 100 and Width =
    // 800, at(0.3) lies at x = 340, on the track's middle line.
    const auto track = Find("Background");
    ASSERT_TRUE(track);
    const auto at = [&](float fraction) {
        return Engine::Vec2(track->Rect.X + track->Rect.Width * fraction, track->Rect.Center().y);
    };
    // Held at 0.3 it still reads Easy (the text turns at 0.33); let go there, it snaps to Medium.
    driver->Touch(0, Engine::FingerEvent::Down, at(0.5f));
    // A frame runs after each touch, so the slider takes the press, the moves and the release one
    // after another.
    driver->RunFrames(1);
    // The finger goes down to 0.3 in three moves, which the slider follows as one drag.
    for (float f : {0.45f, 0.38f, 0.3f}) {
        driver->Touch(0, Engine::FingerEvent::Move, at(f));
        driver->RunFrames(1);
    }
    // No stop pulls at the handle while it is held: 0.3 stays 0.3. The tolerance covers the way
    // from a point on the screen back to a value.
    EXPECT_NEAR(slider->Value, 0.3f, 0.01f);
    EXPECT_EQ(text->Text(), "EASY");
    // 0.3 lies nearer to 0.5 than to 0, so the release goes up to Medium although the text still
    // said Easy. The snap takes a moment, hence the wait before the exact comparison.
    driver->Touch(0, Engine::FingerEvent::Up, at(0.3f));
    driver->Wait(0.2);
    EXPECT_FLOAT_EQ(slider->Value, 0.5f);
    EXPECT_EQ(text->Text(), "MEDIUM");
    // Released at 0.8 it goes to Hard.
    Drag(at(0.5f), at(0.8f));
    driver->Wait(0.2);
    // 0.8 is past 0.75, the middle between the last two stops, so the value ends at exactly 1.
    EXPECT_FLOAT_EQ(slider->Value, 1.0f);
    EXPECT_EQ(text->Text(), "HARD");
    EXPECT_EQ(bot->Screen->Tint, bot->HardColor);

    // The screen below has a PlayButton too. The tap reaches the dialog's, which lies on top, and
    // that one starts the match.
    driver->TapNode("PlayButton");
    ASSERT_TRUE(driver->UntilScene("GH_BOTScene", 2));
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
    EXPECT_EQ(FlowController::CurrentBotDifficulty, BotDifficulty::Hard);
    // Hard has replaced the Medium stored above, so the next opening of the dialog would start
    // from Hard.
    EXPECT_EQ(GamesPersistence::Get("GH_BOT").LastBotDifficulty.Value(), BotDifficulty::Hard);
    ExpectNoErrors();
}

// The stops' names are the slider's too: a tap on one slides the handle there.
TEST_F(GameHomeFlow, ATapOnALevelsNameSlidesTheHandleThere) {
    const GameData* game = Register(TestGame("GH_BOT_NAMES"));
    Start();
    OpenBotLevel(*game);
    auto* dialog = Engine::SceneManager::Current().Root().FindDeep("BotDifficultyDialog");
    ASSERT_NE(dialog, nullptr);
    auto* slider = dialog->GetInChildren<DifficultySlider>();
    auto* text = dialog->FindDeep("DifficultyText")->Get<Engine::Ui::TextView>();
    // The order takes in a step to the neighbouring stop, Hard to Medium and Medium to Easy, and
    // at the end the whole way from 0 to 1. The stored level does not matter, since the first tap
    // sets a known place.
    for (const auto& [name, value, shown] : {std::tuple{"Hard", 1.0f, "HARD"}, std::tuple{"Medium", 0.5f, "MEDIUM"},
                                             std::tuple{"Easy", 0.0f, "EASY"}, std::tuple{"Hard", 1.0f, "HARD"}}) {
        // The stop's name is added to any failure message in this round of the loop.
        SCOPED_TRACE(name);
        // A stop is a node named after its word, such as HardStop, and its rectangle is what a
        // finger can hit. The tap below goes to the word itself.
        const auto stop = Find(std::string(name) + "Stop");
        ASSERT_TRUE(stop);
        // One unit less than MinTouch is still accepted.
        EXPECT_GE(stop->Rect.Height, Engine::Ui::Theme::MinTouch - 1) << "a finger's room";
        driver->TapText(name);
        driver->Wait(0.3);
        EXPECT_FLOAT_EQ(slider->Value, value);
        EXPECT_EQ(text->Text(), shown);
    }
    driver->TapNode("PlayButton");
    ASSERT_TRUE(driver->UntilScene("GH_BOT_NAMESScene", 2));
    EXPECT_EQ(FlowController::CurrentBotDifficulty, BotDifficulty::Hard);
    ExpectNoErrors();
}

// Leaving the bot level must undo nothing and begin nothing: the dialog goes, the screen under it
// stays, and the count of starts remains 0.
TEST_F(GameHomeFlow, BackFromTheBotLevelStartsNothing) {
    const GameData* game = Register(TestGame("GH_BACK"));
    Start();
    OpenBotLevel(*game);
    driver->TapNode("BackButton"); // the dialog's, on top
    driver->Wait(0.5);
    // After the closing fade the dialog can no longer be found in the scene. The game home screen
    // behaves differently: its Back switches the node off and keeps it for the next show.
    EXPECT_EQ(Engine::SceneManager::Current().Root().FindDeep("BotDifficultyDialog"), nullptr);
    EXPECT_EQ(driver->SceneName(), HomeStandIn);
    EXPECT_EQ(GamesPersistence::Get("GH_BACK").GameStarts.Value(), 0);
    EXPECT_TRUE(Shows("PlayButton")) << "the game home screen stays";
}

// The first Play opens the slides in place of the match, and the Play inside them starts it. Once
// the slides have been shown, a later Play skips them.
TEST_F(GameHomeFlow, TheSlidesComeBeforeTheFirstMatchOnlyAndPageBothWays) {
    // Several tests register GH_RICH. Within one process the first entry stays: Register finds the
    // id, returns that entry and drops the new GameData.
    const GameData* game = Register(RichGame());
    Start();
    Open(*game, GameMode::Standard2Player);
    EXPECT_TRUE(Shows("HowToPlayButton"));
    driver->TapNode("PlayButton");
    driver->Wait(0.3);
    auto* dialog = Engine::SceneManager::Current().Root().GetInChildren<HowToPlay::HowToPlayDialog>();
    ASSERT_NE(dialog, nullptr);
    // The mark is set by opening the dialog, not by reaching the last slide, so a player who
    // leaves after the first one is not shown them again before a match.
    EXPECT_TRUE(GamesPersistence::Get("GH_RICH").HowToPlayDisplayed.Value());
    EXPECT_EQ(dialog->SlideCount(), 3);
    EXPECT_EQ(dialog->CurrentSlideIndex(), 0);
    // Every sentence stands whole in its box, the long one of three lines too.
    for (Engine::Ui::TextView* text : dialog->Slides()->GetNode().GetAllInChildren<Engine::Ui::TextView>(true))
        EXPECT_TRUE(text->Layout().Fits) << text->Text();
    // The arrows end with the slides: index 0 has no way back, and index 2, the last of three, has
    // no way on.
    EXPECT_FALSE(Shows("PrevButton"));
    EXPECT_TRUE(Shows("NextButton"));
    driver->Request(R"({"do":"events"})");

    // A swipe to the right on the first slide does nothing; to the left it pages on, and the video starts.
    const auto area = Find("SlidesArea");
    ASSERT_TRUE(area);
    const Engine::Vec2 middle = area->Rect.Center();
    // Four moves of 75 units, each with a frame of its own, then the release: a short, quick
    // swipe.
    Drag(middle, middle + Engine::Vec2(300, 0), 4);
    EXPECT_EQ(dialog->CurrentSlideIndex(), 0);
    Drag(middle, middle - Engine::Vec2(300, 0), 4);
    driver->Wait(0.3);
    EXPECT_EQ(dialog->CurrentSlideIndex(), 1);
    auto* video = dialog->Slides()->GetNode().GetInChildren<HowToPlay::HowToPlayVideoPlayer>();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->IsActive());
    // The stretch 0.25..0.75 s of a 4-frame, 4 fps video loops: frames 1 and 2 only.
    std::set<int> frames;
    // The frames seen over 120 steps are gathered in a set, so it does not matter how long each
    // one stood or how often the loop came round.
    for (int i = 0; i < 120; ++i) {
        driver->RunFrames(1);
        frames.insert(video->Sequence->CurrentFrame());
    }
    // At 4 frames a second, frame n covers n/4 s to (n + 1)/4 s. The start at 0.25 is the
    // beginning of frame 1, and the stop at 0.75 is where frame 3 would begin. A 0 in the set
    // would mean that the loop went back to the start of the video.
    EXPECT_EQ(frames, (std::set<int>{1, 2}));

    // The sounds made so far, the swipe's among them, are taken away here. What is found below
    // then belongs to the tap on Next.
    driver->TakeSounds();
    driver->TapNode("NextButton");
    driver->Wait(0.3);
    EXPECT_EQ(dialog->CurrentSlideIndex(), 2);
    bool swoosh = false;
    for (const auto& sound : driver->TakeSounds())
        swoosh = swoosh || sound.Name == AppConfig::Instance().SwooshSound1;
    EXPECT_TRUE(swoosh) << "a page turns with a sound";
    EXPECT_FALSE(video->IsActive()) << "a video plays only on its own slide";
    EXPECT_FALSE(Shows("NextButton"));
    // A swipe past the last slide leads nowhere, just as the one before the first did.
    Drag(middle, middle - Engine::Vec2(300, 0), 4);
    EXPECT_EQ(dialog->CurrentSlideIndex(), 2);
    driver->TapNode("PrevButton");
    driver->Wait(0.3);
    EXPECT_EQ(dialog->CurrentSlideIndex(), 1);

    // Play twice: one start.
    const auto play = Find("PlayButton");
    // The button's place was looked up once, before the first tap, so the second lands on the same
    // spot even if the dialog is already on its way out. If that tap counted, GameStarts below
    // would be 2.
    driver->Tap(play->Rect.Center());
    driver->Tap(play->Rect.Center());
    ASSERT_TRUE(driver->UntilScene("GH_RICHScene", 2));
    EXPECT_EQ(GamesPersistence::Get("GH_RICH").GameStarts.Value(), 1);

    // Back home, the next Play goes straight to the match.
    GoHome();
    // GoHome has built a new scene, so this opens a new screen, and the dialog and video pointers
    // from above must not be used any more.
    Open(*game, GameMode::Standard2Player);
    driver->TapNode("PlayButton");
    ASSERT_TRUE(driver->UntilScene("GH_RICHScene", 2));
    // The count goes on from 1 to 2, as it is stored with the game and not with the scene.
    EXPECT_EQ(GamesPersistence::Get("GH_RICH").GameStarts.Value(), 2);
    ExpectNoErrors();
}

// Show and hide both run over time, so a new show can cut into either. Whatever it interrupts, the
// panels must end at the one resting place, fully opaque and open to touches.
TEST_F(GameHomeFlow, ASecondShowDuringTheSlideOrTheHideEndsAtRest) {
    const GameData* game = Register(TestGame("GH_SHOW"));
    Start();
    GameHomeScreen* screen = Open(*game, GameMode::Standard2Player);
    ASSERT_NE(screen, nullptr);
    // Open has waited out the slide, so the place read here is the final one, and it must agree
    // with the rest position the screen itself keeps.
    const Engine::Vec3 rest = screen->Panels->LocalPosition();
    EXPECT_EQ(rest, screen->PanelsRest());
    // Shown again halfway up, and again in the middle of a hide's fade.
    Screens::ShowGameHome(*game, GameMode::Standard2Player);
    // A tenth of a second leaves the slide unfinished. Had the next show taken the panels' present
    // place for their rest, they would end short of the true one, and further off with every
    // repeat.
    driver->Wait(0.1);
    Screens::ShowGameHome(*game, GameMode::Standard2Player);
    driver->Wait(0.5);
    EXPECT_EQ(screen->Panels->LocalPosition(), rest);
    screen->Hide();
    // The hide is still fading when the next show arrives. Its ending switches the node off, so
    // the show has to stop it, or the screen would vanish a moment after it was opened.
    driver->Wait(0.1);
    Screens::ShowGameHome(*game, GameMode::Standard2Player);
    driver->Wait(0.5);
    EXPECT_TRUE(screen->GetNode().ActiveSelf());
    EXPECT_EQ(screen->Panels->LocalPosition(), rest);
    // The broken-off fade had lowered the alpha, so the show must bring it back to 1 and let
    // touches in again.
    EXPECT_FLOAT_EQ(screen->CanvasGroup->Alpha, 1.0f);
    EXPECT_TRUE(screen->CanvasGroup->Interactable);
    // Back hides it.
    driver->TapNode("BackButton");
    driver->Wait(0.4);
    // Left to run its course, a hide ends with the node inactive. The node still exists, which is
    // why the pointer can be read here.
    EXPECT_FALSE(screen->GetNode().ActiveSelf());
}

// GlobalMatchStarts decides whether the leagues panel shows. The screen reads it on each opening,
// so the same screen object goes from no panel to panel and back as it is shown again.
TEST_F(GameHomeFlow, TheLeaguesPanelWaitsForTheFirstLeaguesMatch) {
    const GameData* game = Register(TestGame("GH_LEAGUES"));
    Start();
    int panels = 0;
    Screens::CreateLeaguesPanel = [&panels](Engine::Node& parent, const GameData&) -> Engine::Node& {
        ++panels;
        return parent.AddChild("PanelStandIn");
    };
    GameHomeScreen* screen = Open(*game, GameMode::Leagues);
    EXPECT_FALSE(screen->IsLeaguesPanelShown());
    // Without the panel the container stands at its ordinary height, even though the mode is
    // already Leagues.
    EXPECT_FLOAT_EQ(screen->Container->LocalPosition().y, GameHomeScreen::CONTAINER_Y_DEFAULT);
    Leagues::LeaguesPersistence::Get("GH_LEAGUES").GlobalMatchStarts.Set(1);
    Open(*game, GameMode::Leagues);
    EXPECT_TRUE(screen->IsLeaguesPanelShown());
    EXPECT_FLOAT_EQ(screen->Container->LocalPosition().y, GameHomeScreen::CONTAINER_Y_LEAGUES);
    // The opening with no leagues match behind it asked for no panel, and the one after the first
    // match asked for one.
    EXPECT_EQ(panels, 1);
    Open(*game, GameMode::Standard2Player);
    EXPECT_FALSE(screen->IsLeaguesPanelShown());
    driver->TapNode("PlayButton");
    // The mode shown last counts: after Leagues and then two players, Play opens GH_LEAGUESScene
    // and not GH_LEAGUESLeaguesScene.
    ASSERT_TRUE(driver->UntilScene("GH_LEAGUESScene", 2));
    // The hook belongs to Screens and outlives the test, while the lambda in it refers to the
    // local counter.
    Screens::CreateLeaguesPanel = nullptr;
}

// Every screen at 9:16, 9:21 and 3:4: nothing that can be tapped lies off the screen. With GAMEHOME_SHOTS set to a
// folder, the pictures are written there to be looked at.
class GameHomeShapes : public GameHomeFlow, public ::testing::WithParamInterface<std::pair<int, int>> {};

// One walk through the screens, repeated for each size. Every stop on the way calls check, which
// measures what can be tapped at that moment and, when asked, saves a picture under the stop's
// name.
TEST_P(GameHomeShapes, NothingTappableIsCutOff) {
    const int width = GetParam().first, height = GetParam().second;
    const GameData* game = Register(RichGame());
    Start({.Width = width, .Height = height});
    // Null when the variable is not set, and then check takes no pictures.
    const char* folder = std::getenv("GAMEHOME_SHOTS");
    // The size is part of the picture's name, as in GameHome-1080x1920.png, so the runs at
    // different sizes do not overwrite one another.
    const std::string shape = std::to_string(width) + "x" + std::to_string(height);
    auto check = [&](const std::string& what) {
        // Nodes that cannot be tapped are passed over: decoration may run off the edge.
        for (const auto& node : driver->Nodes()) {
            if (!node.Tappable)
                continue;
            EXPECT_GE(node.Rect.X, -1) << what << ": " << node.Path;
            EXPECT_GE(node.Rect.Y, -1) << what << ": " << node.Path;
            // The far edge is the start plus the extent, with one unit of slack. On a width of
            // 1080, a button at 900 that is 181 wide ends at 1081 and passes, and one that is 182
            // wide fails.
            EXPECT_LE(node.Rect.X + node.Rect.Width, width + 1) << what << ": " << node.Path;
            EXPECT_LE(node.Rect.Y + node.Rect.Height, height + 1) << what << ": " << node.Path;
        }
        if (folder)
            driver->Shot(std::string(folder) + "/" + what + "-" + shape + ".png");
    };
    GamesPersistence::Get("GH_RICH").LastBotDifficulty.Set(BotDifficulty::Medium);
    // Both values are locked so that the theme dialog has a locked tile to select and shows the
    // buttons that go with it.
    CustomizationsPersistence::Get("GH_RICH_THEME", "GOLD").IsUnlocked.Set(false);
    CustomizationsPersistence::Get("GH_RICH_THEME", "STAR").IsUnlocked.Set(false);
    Open(*game, GameMode::StandardBot);
    check("GameHome");
    driver->TapNode("PlayButton");
    driver->Wait(0.4);
    check("BotLevel");
    // This game's slides have not been shown yet, so they open between the bot level and the
    // match. Were they already marked as shown, this tap would leave for the match scene and the
    // checks after it would find nothing to measure.
    driver->TapNode("PlayButton");
    driver->Wait(0.4);
    check("HowToPlay");
    driver->TapNode("NextButton");
    driver->Wait(0.6);
    check("HowToPlayVideo");
    // The slides are still open here. A fresh home scene gets rid of them without closing each
    // dialog by hand.
    GoHome();
    Open(*game, GameMode::Standard2Player);
    // The option button carries the label of the chosen value, Paper by default, so tapping that
    // word opens the theme dialog. Gold, tapped next, is a tile inside it.
    driver->TapText("Paper");
    driver->Wait(0.4);
    check("Theme");
    driver->TapText("Gold");
    driver->Wait(0.4);
    check("ThemeLocked");
    driver->TapNode("CloseButton");
    driver->Wait(0.4);
    Screens::ShowUnlockGame(*game);
    driver->Wait(0.4);
    check("Unlock");
    driver->TapNode("BackButton");
    driver->Wait(0.4);
    // With no leagues match behind it the screen would leave the panel out, and the layout with
    // the panel would go unmeasured.
    Leagues::LeaguesPersistence::Get("GH_RICH").GlobalMatchStarts.Set(1);
    Open(*game, GameMode::Leagues);
    check("Leagues");
    // The leagues panel asks remote configuration for the game's document before it takes the game's own.
    ExpectNoErrors("LEAGUES_DIFFICULTY_CONFIG' has no default");
}

// The width is 1080 in all three, so what varies is the height the layout has to fill or fit into.
INSTANTIATE_TEST_SUITE_P(Shapes, GameHomeShapes,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1080, 1440}));

// The path of a value that is bought directly: selected while locked, refused for want of a coin,
// bought, then chosen. Buying and choosing are separate steps, and the stored theme changes with
// the second.
TEST_F(GameHomeFlow, TheThemeDialogBuysSelectsAndSaves) {
    const GameData* game = Register(RichGame());
    Start();
    CustomizationsPersistence::Get("GH_RICH_THEME", "GOLD").IsUnlocked.Set(false);
    CustomizationsPersistence::Get("GH_RICH_THEME", "STAR").IsUnlocked.Set(false);
    StoredTheme().Set("NO_SUCH_THEME"); // an unknown stored id reads as the default
    std::vector<std::string> notEnough;
    // Takes the place of the dialog that offers more coins, and records the context it is asked
    // for.
    Screens::ShowNotEnoughCoins = [&notEnough](const std::string& context) { notEnough.push_back(context); };
    // One coin below the price of 500, so the first attempt to buy tests the very edge.
    CoinsManager::Add(499, "GAME_COMPLETED");
    Open(*game, GameMode::Standard2Player);
    driver->TapText("Paper");
    driver->Wait(0.4);
    auto* dialog = Engine::SceneManager::Current().Root().GetInChildren<StandardCustomizationDialog>();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> order;
    for (auto* item : dialog->Items())
        order.push_back(item->ValueId);
    // The tiles stand in the order in which RichGame lists its values.
    EXPECT_EQ(order, (std::vector<std::string>{"PAPER", "GOLD", "STAR"}));
    ASSERT_NE(dialog->FindSelectedItem(), nullptr);
    EXPECT_EQ(dialog->FindSelectedItem()->ValueId, "PAPER");
    // RichGame names no price, so 500 is what the app asks when nothing else is set.
    EXPECT_EQ(dialog->FindItemById("GOLD")->ShownPrice(), 500);

    driver->TapText("Gold");
    driver->Wait(0.3);
    // A locked value offers Buy where an unlocked one offers Save.
    EXPECT_TRUE(Shows("BuyButton"));
    EXPECT_FALSE(Shows("SaveButton"));
    driver->TapNode("BuyButton"); // 499 coins: not enough, nothing changes
    // The context is the customization's id and the value's id joined by a dash.
    EXPECT_EQ(notEnough, (std::vector<std::string>{"GH_RICH_THEME-GOLD"}));
    EXPECT_FALSE(CustomizationsManager::IsUnlocked("GH_RICH_THEME", "GOLD"));
    EXPECT_EQ(CoinsManager::Get(), 499);

    // 499 + 101 makes 600, and the purchase leaves 100.
    CoinsManager::Add(101, "GAME_COMPLETED");
    driver->Request(R"({"do":"events"})");
    driver->TapNode("BuyButton");
    driver->Wait(0.2);
    EXPECT_EQ(CoinsManager::Get(), 100);
    EXPECT_TRUE(CustomizationsManager::IsUnlocked("GH_RICH_THEME", "GOLD"));
    // A value just bought is marked as new until it has been chosen.
    EXPECT_TRUE(Shows("IsNewDot"));
    bool unlockedEvent = false;
    for (const auto& event : driver->TakeEvents())
        if (event.Name == "CUSTOMIZATION_UNLOCKED") {
            unlockedEvent = true;
            // The event reports the balance from before the price was taken, 600, and not the 100
            // left afterwards.
            EXPECT_EQ(event.Params["COINS_BEFORE"], 600);
        }
    EXPECT_TRUE(unlockedEvent);
    // A double tap on Select saves once and closes; the button shows the new choice, and the dot is gone.
    const auto save = Find("SaveButton");
    ASSERT_TRUE(save);
    driver->Tap(save->Rect.Center());
    driver->Tap(save->Rect.Center());
    driver->Wait(0.4);
    EXPECT_EQ(StoredTheme().Value(), "GOLD");
    EXPECT_EQ(Engine::SceneManager::Current().Root().GetInChildren<StandardCustomizationDialog>(), nullptr);
    EXPECT_TRUE(Shows("Label")); // the option button
    EXPECT_FALSE(CustomizationsPersistence::Get("GH_RICH_THEME", "GOLD").IsNew.Value());
    // The option button now reads Gold, so this tap opens the dialog again, this time to see that
    // the dot is gone there too.
    driver->TapText("Gold");
    driver->Wait(0.4);
    EXPECT_FALSE(Shows("IsNewDot"));
    Screens::ShowNotEnoughCoins = nullptr;
    ExpectNoErrors();
}

// The option dialog's and the unlock dialog's way out, in the row of their buttons, is the one close button: its face
// and size, not a style of the row's own.
TEST_F(GameHomeFlow, TheOptionAndUnlockDialogsCloseByTheOneCloseButton) {
    const GameData* game = Register(RichGame());
    GameData locked = TestGame("GH_LOCKED_CLOSE");
    const GameData* other = Register(locked);
    Start();
    // The test stays in one scene from start to end, so this reference remains good throughout.
    Engine::Node& root = Engine::SceneManager::Current().Root();
    Engine::Node& scratch = root.AddChild("CloseButtonModel");
    Engine::Ui::RectOf(scratch);
    // The pattern to compare with is a button built by the same widget in the same scene. Its
    // colour and size are read from it and not written down here, so a new look for the widget
    // needs no change in this test.
    Engine::Ui::Button& model = Widgets::CloseButton(scratch);
    auto faceOf = [](Engine::Node& button) {
        Engine::Node* face = button.FindDeep("Face");
        return face ? face->Get<Engine::Ui::ImageView>() : nullptr;
    };
    // An ASSERT inside a lambda leaves the lambda, not the test, so after a failure for one dialog
    // the checks for the other still run.
    auto expectTheOne = [&](const char* dialog, const char* name) {
        SCOPED_TRACE(dialog);
        Engine::Node* shown = Engine::SceneManager::Current().Root().FindDeep(dialog);
        ASSERT_NE(shown, nullptr);
        Engine::Node* close = shown->FindDeep(name);
        ASSERT_NE(close, nullptr);
        auto* face = faceOf(*close);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->Tint, faceOf(model.GetNode())->Tint) << "the close button's paper face";
        EXPECT_EQ(Engine::Ui::RectOf(*close).Size(), Engine::Ui::RectOf(model.GetNode()).Size());
        EXPECT_TRUE(Shows(name));
    };

    Open(*game, GameMode::Standard2Player);
    driver->TapText("Paper");
    driver->Wait(0.4);
    ASSERT_NE(root.GetInChildren<StandardCustomizationDialog>(), nullptr);
    expectTheOne("CustomizationDialog", "CloseButton");
    driver->TapNode("CloseButton");
    driver->Wait(0.4);
    EXPECT_EQ(root.GetInChildren<StandardCustomizationDialog>(), nullptr) << "it closes";

    GamesPersistence::Get("GH_LOCKED_CLOSE").IsUnlocked.Set(false);
    Screens::ShowUnlockGame(*other);
    driver->Wait(0.4);
    // The button is called BackButton in this dialog and CloseButton in the other. The name
    // differs, the face and size must not.
    expectTheOne("UnlockGameDialog", "BackButton");
    driver->TapNode("BackButton");
    driver->Wait(0.4);
    EXPECT_EQ(root.FindDeep("UnlockGameDialog"), nullptr) << "it closes";
    scratch.Destroy();
    ExpectNoErrors();
}

// The price of an unlock depends on how many games have been unlocked before: the first costs
// nothing, the next 1000. The player has no coins at all here, so the first must succeed and the
// second must be refused.
TEST_F(GameHomeFlow, TheFirstUnlockIsFreeAndLaterOnesNeedTheCoins) {
    GameData first = TestGame("GH_LOCKED_A");
    GameData second = TestGame("GH_LOCKED_B");
    const GameData* a = Register(first);
    const GameData* b = Register(second);
    Start();
    GamesPersistence::Get("GH_LOCKED_A").IsUnlocked.Set(false);
    GamesPersistence::Get("GH_LOCKED_B").IsUnlocked.Set(false);
    std::vector<std::string> notEnough;
    Screens::ShowNotEnoughCoins = [&notEnough](const std::string& context) { notEnough.push_back(context); };
    Screens::ShowUnlockGame(*a);
    driver->Wait(0.4);
    EXPECT_TRUE(driver->UntilText("FREE", 0.1));
    EXPECT_FALSE(Shows("HowToPlayButton")) << "no slides, no slides button";
    const auto unlock = Find("UnlockButton");
    // Both taps use the place found while the button was still shown.
    driver->Tap(unlock->Rect.Center());
    driver->Tap(unlock->Rect.Center()); // during the fade: nothing more
    driver->Wait(0.4);
    EXPECT_TRUE(GamesPersistence::Get("GH_LOCKED_A").IsUnlocked.Value());
    // Counted once in spite of the two taps. A second count would also move on the number from
    // which the next price is worked out.
    EXPECT_EQ(Persistence::UnlockedGames().Value(), 1);
    EXPECT_EQ(GamesManager::GetUnlockGamePrice("GH_LOCKED_B"), 1000);
    // The free unlock took nothing, so the balance has not moved from 0.
    EXPECT_EQ(CoinsManager::Get(), 0);
    EXPECT_EQ(Engine::SceneManager::Current().Root().FindDeep("UnlockGameDialog"), nullptr);

    Screens::ShowUnlockGame(*b);
    driver->Wait(0.4);
    driver->TapNode("UnlockButton");
    driver->Wait(0.4);
    // The refusal names its purpose and the game, and the dialog stays so that the player can try
    // again.
    EXPECT_EQ(notEnough, (std::vector<std::string>{"UNLOCK_GAME-GH_LOCKED_B"}));
    EXPECT_NE(Engine::SceneManager::Current().Root().FindDeep("UnlockGameDialog"), nullptr) << "it stays open";
    Screens::ShowNotEnoughCoins = nullptr;
}

namespace {

// A game whose skin is won in the item machine or earned with ads, never bought.
GameData SkinGame() {
    // DirectBuyEnabled is left unset on the skin below, which keeps Buy out of its dialog. PLAIN
    // is the default. CROWN and GEM may be won in the machine, while RING, without CanBeReward,
    // may not.
    GameData game = TestGame("GH_SKINS");
    CustomizationData skin;
    skin.Id = "GH_SKIN";
    skin.Color = Engine::Ui::Theme::Red.Face;
    skin.ItemMachineUnlockedTitleText = "NEW SKIN!";
    skin.Customizations = {{.Id = "PLAIN", .LabelText = "Plain", .Background = "Card"},
                           {.Id = "CROWN", .LabelText = "Crown", .Background = "Crown", .CanBeReward = true},
                           {.Id = "GEM", .LabelText = "Gem", .Background = "Gem", .CanBeReward = true},
                           {.Id = "RING", .LabelText = "Ring", .Background = "Ring"}};
    // Static because the registered game keeps the function that hands out this reference, long
    // after SkinGame has returned.
    static PersistedValue<std::string> stored("GH_SKIN_CHOICE", "PLAIN");
    UseStandardCustomization(
        skin,
        {.Title = "SKIN", .Stored = []() -> PersistedValue<std::string>& { return stored; }, .DefaultId = "PLAIN"});
    game.Customizations.push_back(std::move(skin));
    return game;
}

// Called before the dialog is opened, so that its tiles are built from the locked state. PLAIN is
// left out, being the value the player starts with.
void LockSkins() {
    for (const char* id : {"CROWN", "GEM", "RING"})
        CustomizationsPersistence::Get("GH_SKIN", id).IsUnlocked.Set(false);
}

} // namespace

// With neither a price for the roll nor ads, a locked value can be looked at and nothing more. The
// buttons must be absent, and the dialog's own methods must refuse as well.
TEST_F(GameHomeFlow, WithoutARollPriceOrAdsALockedSkinOffersNoWayToGetIt) {
    const GameData* game = Register(SkinGame());
    Platform::DriverOptions options;
    options.Remote = {{"GET_ITEM_WITH_ADS_CONFIG", {{"Enabled", false}}}};
    Start(options);
    LockSkins();
    int machines = 0;
    Screens::ShowItemMachine = [&machines](ItemMachineRequest) { ++machines; };
    Open(*game, GameMode::Standard2Player);
    driver->TapText("Plain");
    driver->Wait(0.4);
    driver->TapText("Crown");
    driver->Wait(0.3);
    EXPECT_FALSE(Shows("SaveButton"));
    EXPECT_FALSE(Shows("BuyButton"));
    EXPECT_FALSE(Shows("GetButton")) << "no roll price: the machine would pay the player";
    EXPECT_FALSE(Shows("GetThisButton"));
    EXPECT_FALSE(Shows("UnlockPrice"));
    auto* dialog = Engine::SceneManager::Current().Root().GetInChildren<StandardCustomizationDialog>();
    ASSERT_NE(dialog, nullptr);
    // Get and Save are called directly, past the buttons that are not shown, to prove that the
    // dialog itself turns them down: no machine opens and the dialog stays.
    dialog->Get();
    dialog->Save(); // a locked value cannot be chosen
    EXPECT_EQ(machines, 0);
    EXPECT_FALSE(dialog->IsHidden());
    EXPECT_EQ(dialog->FindItemById("CROWN")->ShownPrice(), -1) << "no price on tiles that are not for sale";
    Screens::ShowItemMachine = nullptr;
}

TEST_F(GameHomeFlow, ALockedSkinIsRolledForOrEarnedWithAds) {
    const GameData* game = Register(SkinGame());
    Platform::DriverOptions options;
    // ROLL_RANDOM stands where a value's id would and gives the price of one roll over the whole
    // skin, 300. The ads are on, which brings up the second set of buttons.
    options.Remote = {
        {"CUSTOMIZATION_PRICES_CONFIG",
         {{"CustomizationPrices", {{{"CustomizationId", "GH_SKIN"}, {"ValueId", "ROLL_RANDOM"}, {"Price", 300}}}}}},
        {"GET_ITEM_WITH_ADS_CONFIG", {{"Enabled", true}, {"DefaultSteps", 3}}}};
    Start(options);
    LockSkins();
    std::vector<ItemMachineRequest> machines;
    machines.reserve(4);
    Screens::ShowItemMachine = [&machines](ItemMachineRequest request) { machines.push_back(std::move(request)); };
    std::vector<std::pair<std::string, std::string>> ads;
    // Holds the callback given to the ads, so that the test can report an ad as watched when it
    // chooses.
    std::function<void()> progress;
    Screens::ShowGetItemWithAds = [&](const std::string& customization, const std::string& value,
                                      std::function<void()> onProgress) {
        ads.emplace_back(customization, value);
        progress = std::move(onProgress);
    };
    Open(*game, GameMode::Standard2Player);
    driver->TapText("Plain");
    driver->Wait(0.4);
    driver->TapText("Crown");
    driver->Wait(0.3);
    driver->TapText("Gem");
    driver->Wait(0.3);
    EXPECT_TRUE(Shows("GetButton_v2"));
    EXPECT_FALSE(Shows("GetButton")) << "with ads on, the second set of get buttons shows";
    EXPECT_TRUE(Shows("GetThisButton"));
    EXPECT_TRUE(driver->UntilText("300", 0.1));

    driver->TapNode("GetButton_v2");
    // Checked with ASSERT because front() on an empty vector is undefined.
    ASSERT_EQ(machines.size(), 1u);
    const ItemMachineRequest request = machines.front();
    EXPECT_EQ(request.Price, 300);
    EXPECT_EQ(request.CoinSinkId, "GET_CUSTOMIZATION_GH_SKIN");
    EXPECT_EQ(request.TitleText, "NEW SKIN!");
    std::vector<std::string> entries;
    for (const auto& entry : request.Entries)
        entries.push_back(entry.ItemId);
    // An entry is named by the customization's id, a bar and the value's id. PLAIN is missing
    // because it is not locked, RING because it cannot be won.
    EXPECT_EQ(entries, (std::vector<std::string>{"GH_SKIN|CROWN", "GH_SKIN|GEM"})) << "locked values that can be won";
    // The machine hands over its winner: unlocked, and its tile selected with Select to choose it.
    request.OnItemUnlock(request.Entries.front());
    driver->Wait(0.3);
    EXPECT_TRUE(CustomizationsManager::IsUnlocked("GH_SKIN", "CROWN"));
    auto* dialog = Engine::SceneManager::Current().Root().GetInChildren<StandardCustomizationDialog>();
    ASSERT_NE(dialog, nullptr);
    // Gem was selected when the roll was opened, so the selection has moved to the value that was
    // won.
    EXPECT_EQ(dialog->FindSelectedItem()->ValueId, "CROWN");
    EXPECT_TRUE(Shows("SaveButton"));
    EXPECT_TRUE(request.NextRollOnClaim) << "the claim opens the next roll over what is still locked";
    ASSERT_TRUE(request.Entries.front().Game);
    EXPECT_EQ(request.Entries.front().Game->Id, "GH_SKINS");

    driver->TapText("Gem");
    driver->Wait(0.3);
    driver->TapText("Ring");
    driver->Wait(0.3);
    EXPECT_TRUE(Shows("GetButton_v2")) << "the gem can still be won, so the roll stays on offer";
    // Ring cannot come out of the machine, but it can still be earned with ads.
    EXPECT_TRUE(Shows("GetThisButton"));
    driver->TapText("Gem");
    driver->Wait(0.3);
    driver->TapNode("GetThisButton");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads.front(), (std::pair<std::string, std::string>{"GH_SKIN", "GEM"}));
    // The selection is moved away from Gem first. Otherwise the check after progress() would hold
    // even if the callback did nothing.
    driver->TapText("Ring");
    driver->Wait(0.3);
    progress(); // an ad watched: the value the ads were for is selected again
    driver->Wait(0.3);
    EXPECT_EQ(dialog->FindSelectedItem()->ValueId, "GEM");
    Screens::ShowItemMachine = nullptr;
    Screens::ShowGetItemWithAds = nullptr;
    ExpectNoErrors();
}

// The real machine over the skin's two locked values: the won value shows its game, and the claim opens the next
// roll over the other one, whose claim opens nothing more.
TEST_F(GameHomeFlow, TheMachineShowsTheWonValuesGameAndOffersTheNextRoll) {
    GameData skins = SkinGame();
    // A new id is needed because Register would hand back the plain GH_SKINS entry if another test
    // had registered it, and the changes here would be lost. The customization keeps the id
    // GH_SKIN, so LockSkins and the remote price still apply.
    skins.Id = "GH_SKINS_ROLLED";
    skins.GameName = "Skin Roller";
    skins.Thumbnail = "Trophy";
    // The gem shows in the machine with a label of its own colour on a picture of its own.
    for (Customization& value : skins.Customizations[0].Customizations)
        if (value.Id == "GEM")
            value.ItemMachineDisplayOptions = {.LabelColor = Engine::Ui::Theme::Red.Face,
                                               .OverrideBackground = true,
                                               .Background = "Medal",
                                               .BackgroundColor = Engine::Ui::Theme::Yellow.Face};
    const GameData* game = Register(std::move(skins));
    Platform::DriverOptions options;
    options.Remote = {
        {"CUSTOMIZATION_PRICES_CONFIG",
         {{"CustomizationPrices", {{{"CustomizationId", "GH_SKIN"}, {"ValueId", "ROLL_RANDOM"}, {"Price", 300}}}}}},
        {"GET_ITEM_WITH_ADS_CONFIG", {{"Enabled", false}}}};
    Start(options);
    LockSkins();
    // Enough for both rolls: 1000 - 300 leaves 700, and 700 - 300 leaves 400.
    CoinsManager::Add(1000, "TEST", false);
    Open(*game, GameMode::Standard2Player);
    driver->TapText("Plain");
    driver->Wait(0.4);
    driver->TapText("Crown");
    driver->Wait(0.3);
    // With the ads off it is the first set of buttons that shows, so the name has no _v2.
    driver->TapNode("GetButton");
    ASSERT_TRUE(driver->UntilNode("ItemMachineDialog", 1));
    driver->Wait(0.5);
    // After a claim the old machine can still be fading while the next one opens. Those on their
    // way out are left aside, so the count is of the machines in use.
    const auto machines = [] {
        std::vector<ItemMachine::ItemMachineDialog*> open;
        for (auto* machine : Engine::SceneManager::Current().Root().GetAllInChildren<ItemMachine::ItemMachineDialog>())
            if (!machine->Popup || !machine->Popup->IsHiding())
                open.push_back(machine);
        return open;
    };
    ASSERT_EQ(machines().size(), 1u);
    ItemMachine::ItemMachineDialog* first = machines().front();
    ASSERT_EQ(first->Request().Entries.size(), 2u);
    // The machine has a GetButton of its own, lying above the skin dialog's. This tap pays and
    // starts the roll, which may take up to 8 s to show its result.
    driver->TapNode("GetButton");
    ASSERT_TRUE(driver->UntilNode("ClaimButton", 8));
    ASSERT_TRUE(first->Unlocked());
    // Copied now, as the machine it comes from will be closed when the next one is compared with
    // it.
    const std::string won = first->Unlocked()->ItemId;
    driver->Wait(1);
    // The won value's game: its thumbnail and its name.
    ASSERT_TRUE(Shows("GameThumbImage"));
    EXPECT_TRUE(driver->UntilText("Skin Roller", 0.1));
    const Engine::SpriteFrame trophy = Engine::Ui::Picture("Trophy").Frame();
    EXPECT_EQ(first->GameThumbImage->Sprite.Texture, trophy.Texture);
    // Two pictures can share a texture, so the corner of the frame within it is compared too.
    EXPECT_EQ(first->GameThumbImage->Sprite.UvMin, trophy.UvMin);
    // Whichever machine wins the gem shows it in its own colours, on its own picture.
    const auto checkGem = [](ItemMachine::ItemMachineDialog& machine) {
        // Either value may come first, so the check passes over a machine that won the crown and
        // returns 0. Over the two rolls the results must add up to 1.
        if (!machine.Unlocked() || machine.Unlocked()->ItemId != "GH_SKIN|GEM")
            return 0;
        const ItemMachine::ItemMachineItem& slot = *machine.ItemImage1;
        EXPECT_EQ(slot.Background->Tint, Engine::Ui::Theme::Yellow.Face);
        EXPECT_EQ(slot.Label->Tint, Engine::Ui::Theme::Red.Face);
        EXPECT_EQ(slot.Background->Sprite.UvMin, Engine::Ui::Picture("Medal").Frame().UvMin);
        return 1;
    };
    int gems = checkGem(*first);
    if (const char* dir = std::getenv("DUOMINO_SHOT_DIR"))
        driver->Shot(std::string(dir) + "/item-machine-won-value.png");
    EXPECT_EQ(CoinsManager::Get(), 700);
    // Two quick taps on Claim must lead to one further machine and not two.
    driver->TapNode("ClaimButton");
    driver->TapNode("ClaimButton");
    driver->Wait(1.2);
    ASSERT_EQ(machines().size(), 1u) << "the next roll, once";
    ItemMachine::ItemMachineDialog* second = machines().front();
    ASSERT_NE(second, first);
    // The pool is built anew from what is still locked, so the value just won is no longer in it.
    ASSERT_EQ(second->Request().Entries.size(), 1u);
    EXPECT_NE(second->Request().Entries.front().ItemId, won);
    EXPECT_TRUE(driver->UntilText("GET", 0.1)) << "one value left";
    driver->TapNode("GetButton");
    ASSERT_TRUE(driver->UntilNode("ClaimButton", 8));
    driver->Wait(1);
    gems += checkGem(*second);
    EXPECT_EQ(gems, 1);
    driver->TapNode("ClaimButton");
    driver->Wait(1.2);
    // RING is still locked, but it cannot be won, so the pool is empty and the claim opens
    // nothing.
    EXPECT_TRUE(machines().empty()) << "nothing left to roll for";
    EXPECT_EQ(CoinsManager::Get(), 400);
    EXPECT_TRUE(CustomizationsManager::IsUnlocked("GH_SKIN", "CROWN"));
    EXPECT_TRUE(CustomizationsManager::IsUnlocked("GH_SKIN", "GEM"));
    ExpectNoErrors();
}

// A game may put a step of its own before the match. The step receives the function that starts
// the match, and until it calls that function the app stays where it is.
TEST_F(GameHomeFlow, TheGamesPreStartStepDecidesWhetherTheMatchStarts) {
    std::function<void()> pending;
    GameMode hookMode = GameMode::None;
    GameData withHook = TestGame("GH_HOOK");
    // Keeps the start for later instead of calling it, and notes the mode it was asked for.
    withHook.GameStarter = [&](std::function<void()> startGame, GameMode mode) {
        hookMode = mode;
        pending = std::move(startGame);
    };
    const GameData* game = Register(withHook);
    Start();
    Open(*game, GameMode::StandardBot);
    driver->TapNode("PlayButton");
    driver->Wait(0.3);
    driver->TapNode("PlayButton"); // the bot level's
    driver->Wait(0.5);
    EXPECT_EQ(hookMode, GameMode::StandardBot);
    EXPECT_EQ(driver->SceneName(), HomeStandIn) << "the step has not let the match begin";
    // Calling an empty std::function would throw, so the test makes sure first that the step was
    // reached.
    ASSERT_TRUE(pending);
    pending();
    ASSERT_TRUE(driver->UntilScene("GH_HOOKScene", 2));
    EXPECT_EQ(FlowController::CurrentGameMode, GameMode::StandardBot);
}

TEST_F(GameHomeFlow, RandomFingersOverTheScreenAndItsDialogsRaiseNoError) {
    GameData rich = RichGame();
    // TestGame built the scene names from the first id, so they are renamed by hand along with it.
    // The theme keeps its id, and with it the stored lock that is set below.
    rich.Id = "GH_MONKEY";
    rich.SceneName = "GH_MONKEYScene";
    rich.LeaguesSceneName = "GH_MONKEYLeaguesScene";
    // The players never let the match begin, so the fingers stay on these screens.
    rich.GameStarter = [](std::function<void()>, GameMode) {};
    const GameData* game = Register(rich);
    Start();
    // Gives the random fingers something to spend, so that purchases can really happen on the way.
    CoinsManager::Add(2000, "GAME_COMPLETED");
    CustomizationsPersistence::Get("GH_RICH_THEME", "GOLD").IsUnlocked.Set(false);
    for (GameMode mode : {GameMode::StandardBot, GameMode::Standard2Player}) {
        Open(*game, mode);
        Platform::MonkeyOptions monkey;
        monkey.Seconds = 30;
        monkey.Fingers = 3;
        driver->Monkey(monkey);
        // Whatever was hit, the screen comes back whole.
        Open(*game, mode);
        driver->Wait(0.5);
        EXPECT_TRUE(Shows("PlayButton"));
    }
    // However many taps fell on top of each other, the balance must equal all coins received less
    // all coins spent. Gold bought for 500 gives 2000 - 500 = 1500 on both sides, and a price
    // taken twice but recorded once would show up here.
    EXPECT_EQ(CoinsManager::Get(), Persistence::TotalCoinsSource().Value() - Persistence::TotalCoinsSink().Value());
    ExpectNoErrors();
}

// Two rules read the same value with different limits. The stops change at 0.25 and 0.75, halfway
// between them, the levels at 0.33 and 0.66, and a value on a limit belongs to the upper side. So
// 0.3 reads Easy but snaps to Medium, and 0.66 reads Hard but snaps back to Medium. On the stops
// themselves the two agree.
TEST(DifficultySliderRules, StickyStopsAndLevelBoundaries) {
    struct Case {
        float Value, Sticky;
        BotDifficulty Level;
    };
    for (const Case c : {Case{0.0f, 0.0f, BotDifficulty::Easy}, Case{0.2f, 0.0f, BotDifficulty::Easy},
                         Case{0.25f, 0.5f, BotDifficulty::Easy}, Case{0.3f, 0.5f, BotDifficulty::Easy},
                         Case{0.33f, 0.5f, BotDifficulty::Medium}, Case{0.4f, 0.5f, BotDifficulty::Medium},
                         Case{0.66f, 0.5f, BotDifficulty::Hard}, Case{0.75f, 1.0f, BotDifficulty::Hard},
                         Case{0.8f, 1.0f, BotDifficulty::Hard}, Case{1.0f, 1.0f, BotDifficulty::Hard}}) {
        // The slider stands alone here, with no app or scene, as both rules need nothing but the
        // number.
        DifficultySlider slider;
        slider.Value = c.Value;
        EXPECT_FLOAT_EQ(DifficultySlider::GetStickyValue(c.Value), c.Sticky) << c.Value;
        EXPECT_EQ(slider.GetBotDifficulty(), c.Level) << c.Value;
    }
}

TEST_F(GameHomeFlow, AFlickedListComesToRestWithATileUnderItsAnchor) {
    const GameData* game = Register(SkinGame());
    Start();
    Open(*game, GameMode::Standard2Player);
    driver->TapText("Plain");
    driver->Wait(0.4);
    auto* dialog = Engine::SceneManager::Current().Root().GetInChildren<StandardCustomizationDialog>();
    ASSERT_NE(dialog, nullptr);
    const auto list = Find("List");
    ASSERT_TRUE(list);
    const Engine::Vec2 middle = list->Rect.Center();
    // A quick stroke to the left moves the content on past the finger, then settles on a tile further right.
    Drag(middle, middle - Engine::Vec2(260, 0), 3);
    // Checked right after the finger lifts: the list is still moving and has not settled yet.
    EXPECT_FALSE(dialog->List->IsSnapped());
    driver->Wait(1.5);
    EXPECT_TRUE(dialog->List->IsSnapped());
    const float anchor = dialog->List->Anchor->WorldPosition().x;
    // Remains -1 if no tile is within 0.01 of the anchor.
    int under = -1;
    const auto items = dialog->Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (std::abs(items[i]->GetNode().WorldPosition().x - anchor) < 0.01f)
            under = static_cast<int>(i);
    // Asking for at least 1 turns down both failures at once: -1, when the list stopped between
    // tiles, and 0, when it fell back to the first tile.
    EXPECT_GE(under, 1) << "a tile to the right of the first one rests under the anchor";
    ExpectNoErrors();
}

TEST_F(GameHomeFlow, AVideoWithoutFramesStaysHiddenUntilItHasThem) {
    GameData game = TestGame("GH_VIDEO");
    // One slide whose video gets its frames later, as a video that is still being prepared.
    game.HowToPlaySlides = [](Engine::Node& parent) -> Engine::Node& {
        // The slide draws its own content in place of a VideoSpec, so the player can be put
        // together with an empty sequence.
        return HowToPlay::BuildSlides(parent, {{.Draw =
                                                    [](Engine::Node& area) {
                                                        area.Add<Engine::Ui::ImageView>();
                                                        area.Add<Engine::Ui::FrameSequence>();
                                                        // The image and the sequence are not handed over.
                                                        // They sit on the same node, and the test reaches
                                                        // them later through the player.
                                                        auto& player = area.Add<HowToPlay::HowToPlayVideoPlayer>();
                                                        player.StartTime = 0.5;
                                                        player.StopTime = 2;
                                                    },
                                                .Sentence = "Watch."}});
    };
    const GameData* registered = Register(game);
    Start();
    Screens::ShowHowToPlay(*registered, {});
    driver->Wait(0.3);
    EXPECT_FALSE(Shows("NextButton")) << "one slide: no arrows";
    EXPECT_FALSE(Shows("PrevButton"));
    auto* player = Engine::SceneManager::Current().Root().GetInChildren<HowToPlay::HowToPlayVideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsActive());
    // The slide is the current one, so the player is active. It is the clear tint that hides the
    // picture while there are no frames.
    EXPECT_EQ(player->Image->Tint, Engine::Colors::Clear);
    for (const char* pip : {"Pip1", "Pip2", "Pip3", "Pip4"})
        player->Sequence->Frames.push_back(Engine::Ui::Picture(pip).Frame());
    // Four frames at 2 a second last 2 s. StartTime 0.5 falls on frame 0.5 * 2 = 1, and frame 3
    // begins at 1.5 s.
    player->Sequence->FramesPerSecond = 2;
    driver->RunFrames(2);
    EXPECT_EQ(player->Image->Tint, Engine::Colors::White);
    EXPECT_TRUE(player->Sequence->IsPlaying());
    EXPECT_EQ(player->Sequence->CurrentFrame(), 1) << "from StartTime";
    // Its last frame comes before StopTime: reaching it starts the stretch again at StartTime.
    std::set<int> frames;
    for (int i = 0; i < 240; ++i) {
        driver->RunFrames(1);
        frames.insert(player->Sequence->CurrentFrame());
    }
    // Frame 0 lies before the start, and frame 3 sends the video back to 0.5 s before it is seen,
    // which leaves 1 and 2.
    EXPECT_EQ(frames, (std::set<int>{1, 2}));
    EXPECT_TRUE(GamesPersistence::Get("GH_VIDEO").HowToPlayDisplayed.Value()) << "opened on demand, it counts as shown";
    ExpectNoErrors();
}

// Opened where the game's sets are not loaded (the random game, the tournament), the dialog waits unseen while they
// are read on a background task, and opens in the frame after they are there.
TEST_F(GameHomeFlow, SlidesOpenedAwayFromTheGameWaitUnseenForItsSets) {
    GameData game = TestGame("GH_AWAY");
    // Names the set that holds the slide's picture, which is what the dialog has to wait for.
    game.HomeSets = {"FlappyFriendsSlides"};
    game.HowToPlaySlides = [](Engine::Node& parent) -> Engine::Node& {
        return HowToPlay::BuildSlides(parent, {{.Picture = "FlappyFriendsSlide1", .Sentence = "Flap."}});
    };
    const GameData* registered = Register(game);
    Start();
    // Without this the test would prove nothing: with the picture already there, the dialog would
    // have no reason to wait.
    ASSERT_FALSE(Engine::Assets::HasSprite("FlappyFriendsSlide1")) << "not loaded at home";
    Screens::ShowHowToPlay(*registered, {});
    auto* dialog = Engine::SceneManager::Current().Root().GetInChildren<HowToPlay::HowToPlayDialog>();
    ASSERT_NE(dialog, nullptr);
    // No frame has run since the call, so the dialog exists at once and is found in its waiting
    // state.
    EXPECT_TRUE(dialog->Waiting());
    EXPECT_EQ(dialog->SlideCount(), 0) << "nothing is built before its pictures are there";
    driver->RunFrames(1);
    // The game home screen was not opened in this test, so a PlayButton could only be the dialog's
    // own, shown too early.
    EXPECT_FALSE(Shows("PlayButton"));
    // How long the background reading takes is not fixed, so the loop stops as soon as the dialog
    // is ready and gives up after 60 frames.
    for (int frame = 0; frame < 60 && dialog->Waiting(); ++frame)
        driver->RunFrames(1);
    ASSERT_FALSE(dialog->Waiting());
    EXPECT_EQ(dialog->SlideCount(), 1);
    driver->Wait(0.5);
    EXPECT_TRUE(Shows("PlayButton"));
    EXPECT_TRUE(Engine::Assets::HasSprite("FlappyFriendsSlide1"));
    ExpectNoErrors();
}

TEST_F(GameHomeFlow, OnTheRealHomeScenePlayStartsTheMatch) {
    const GameData* game = Register(TestGame("GH_ON_HOME"));
    driver = std::make_unique<Platform::Driver>(Platform::DriverOptions{});
    ASSERT_TRUE(driver->UntilScene("HomeScene", 10));
    driver->Wait(1);
    driver->TakeLog();                  // the start's own
    driver->TapNode("TwoPlayerButton"); // the home's mode dialog, at every launch
    driver->Wait(1);
    Screens::ShowGameHome(*game, GameMode::Standard2Player);
    driver->Wait(0.5);
    SceneContext* context = SceneContext::Instance();
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->GameHomeScreen) << "the home scene's context names its game home screen";
    driver->TapNode("PlayButton");
    ASSERT_TRUE(driver->UntilScene("GH_ON_HOMEScene", 2));
    ExpectNoErrors();
}
