// The skin picker on real frames: who chooses in each mode, Save and the dialog's single hide, a saved id that names
// nothing, the item machine's Get with nothing left to win, an unlock that reaches the other player's selector, and
// the stat bars.
#include "App/Games/Parts/SkinSelector.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Core/ScreenFit.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Support/AppFixture.hpp"
#include "Support/BuiltAssets.hpp"

#include <algorithm>

#include <memory>

using namespace Engine;
using namespace Zintworks::Duomino;

namespace {

PersistedValue<std::string>& Saved(PlayerColor color) {
    static PersistedValue<std::string> blue{"TEST_SKIN_BLUE", "ONE"}, red{"TEST_SKIN_RED", "ONE"},
        green{"TEST_SKIN_GREEN", "ONE"}, yellow{"TEST_SKIN_YELLOW", "ONE"};
    switch (color) {
    case PlayerColor::Red: return red;
    case PlayerColor::Green: return green;
    case PlayerColor::Yellow: return yellow;
    default: return blue;
    }
}

// Fills the picker and registers it as the one customization of a game of that id.
const CustomizationData& Registered(CustomizationData data, SkinSelectorSpec spec, std::string gameId) {
    spec.Saved = Saved;
    spec.DefaultId = "ONE";
    UseSkinSelector(data, std::move(spec));
    GameData game;
    game.Id = std::move(gameId);
    game.GameName = game.Id;
    game.Customizations = {std::move(data)};
    return AppConfig::RegisterGame(std::move(game))->Customizations.front();
}

const CustomizationData& Skins() {
    static const CustomizationData* registered = [] {
        CustomizationData data;
        data.Id = "TEST_SKIN";
        for (const char* id : {"ONE", "TWO", "THREE"}) {
            Customization value;
            value.Id = id;
            value.LabelText = id;
            value.Background = "Coin";
            value.CanBeReward = std::string_view(id) != "ONE";
            data.Customizations.push_back(value);
        }
        SkinSelectorSpec spec;
        spec.Colors = {PlayerColor::Blue, PlayerColor::Red};
        spec.Stats = {{"SPEED", [](const std::string& id) { return id == "THREE" ? 2.0f / 3.0f : 0.25f; }}};
        spec.RefreshOthersOnUnlock = true;
        return &Registered(std::move(data), std::move(spec), "TEST_SKIN_GAME");
    }();
    return *registered;
}

// The same values for four colours, as the blob shooter's weapons are.
const CustomizationData& FourSkins() {
    static const CustomizationData* registered = [] {
        CustomizationData data;
        data.Id = "TEST_SKIN_FOUR";
        for (const char* id : {"ONE", "TWO"})
            data.Customizations.push_back({.Id = id, .LabelText = id, .Background = "Coin"});
        SkinSelectorSpec spec;
        spec.Colors = {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow};
        return &Registered(std::move(data), std::move(spec), "TEST_SKIN_FOUR_GAME");
    }();
    return *registered;
}

class SkinSelectorTest : public TestSupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        Screens::ShowItemMachine = [this](ItemMachineRequest request) { machines.push_back(std::move(request)); };
    }
    void TearDown() override {
        Screens::ShowItemMachine = nullptr;
        SceneManager::Load("TestEmpty");
        Frames(2);
        shared_.reset();
        AppFixture::TearDown();
    }
    // Opened as a pre-start step unless `fromHome` (an option of the game's home).
    SkinSelectDialog& Open(GameMode mode, bool fromHome = false) {
        CustomizationDialog* dialog = OpenCustomization(Skins(), mode);
        EXPECT_NE(dialog, nullptr);
        auto* skin = dynamic_cast<SkinSelectDialog*>(dialog);
        EXPECT_NE(skin, nullptr);
        if (fromHome)
            skin->OnAnyHide = [this] { ++hides; };
        else
            skin->LeadToMatch([this] { ++hides; });
        Frames();
        return *skin;
    }
    static bool Shows(const Ref<Ui::Button>& button) { return button && button->GetNode().ActiveSelf(); }

    std::vector<ItemMachineRequest> machines;
    int hides = 0;

private:
    std::unique_ptr<Assets::SetHandle> shared_;
};

TEST_F(SkinSelectorTest, InABotModeOnlyBlueChoosesAndTheDialogHidesOnce) {
    Saved(PlayerColor::Red).Set("TWO");
    SkinSelectDialog& dialog = Open(GameMode::StandardBot);
    SkinSelector& blue = *dialog.SelectorOf(PlayerColor::Blue);
    SkinSelector& red = *dialog.SelectorOf(PlayerColor::Red);
    EXPECT_TRUE(red.IsReady());
    EXPECT_FALSE(dialog.Containers[1]->ActiveSelf()) << "the bot's selector is hidden";
    EXPECT_EQ(dialog.ChosenId(PlayerColor::Red), "TWO") << "the bot keeps its saved value";
    EXPECT_TRUE(dialog.CloseButtonContinueIcon->ActiveSelf());

    blue.OnNextButtonClicked();
    ASSERT_EQ(blue.Current()->Id, "TWO");
    blue.OnSaveButtonClicked();
    EXPECT_EQ(Saved(PlayerColor::Blue).Value(), "TWO");
    EXPECT_TRUE(dialog.IsHidden());
    EXPECT_EQ(hides, 1);
    // A second tap during the fade, and the close button, start nothing more.
    dialog.Hide();
    dialog.CloseButton->OnClick();
    Frames(20);
    EXPECT_EQ(hides, 1);
}

TEST_F(SkinSelectorTest, FromTheHomeScreenBothChooseAndClosingKeepsWhatWasSaved) {
    Saved(PlayerColor::Blue).Set("THREE");
    SkinSelectDialog& dialog = Open(GameMode::None, true);
    EXPECT_FALSE(dialog.SelectorOf(PlayerColor::Red)->IsReady());
    EXPECT_TRUE(dialog.CloseButtonCloseIcon->ActiveSelf());
    EXPECT_FALSE(dialog.CloseButtonContinueIcon->ActiveSelf()) << "from the home it closes, never reads as Play";
    EXPECT_EQ(dialog.SelectorOf(PlayerColor::Blue)->Current()->Id, "THREE") << "the saved one comes first";
    dialog.CloseButton->OnClick();
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(Saved(PlayerColor::Blue).Value(), "THREE");
}

TEST_F(SkinSelectorTest, ASavedIdThatNamesNothingShowsTheDefault) {
    Saved(PlayerColor::Blue).Set("GONE");
    SkinSelectDialog& dialog = Open(GameMode::Standard2Player);
    SkinSelector& blue = *dialog.SelectorOf(PlayerColor::Blue);
    EXPECT_EQ(blue.Current()->Id, "ONE");
    blue.OnSaveButtonClicked();
    EXPECT_EQ(Saved(PlayerColor::Blue).Value(), "ONE");
}

TEST_F(SkinSelectorTest, GetRollsOverTheLockedValuesAndAnUnlockReachesTheOtherSelector) {
    Saved(PlayerColor::Blue).Set("ONE");
    Saved(PlayerColor::Red).Set("ONE");
    CustomizationsPersistence::Get("TEST_SKIN", "TWO").IsUnlocked.Set(false);
    CustomizationsPersistence::Get("TEST_SKIN", "THREE").IsUnlocked.Set(false);
    SkinSelectDialog& dialog = Open(GameMode::Standard2Player);
    SkinSelector& blue = *dialog.SelectorOf(PlayerColor::Blue);
    SkinSelector& red = *dialog.SelectorOf(PlayerColor::Red);
    EXPECT_EQ(red.Customizations.front().Id, "ONE") << "the saved value first, then the locked ones";

    // Red is ready; then Blue wins THREE: Red's selector shows it unlocked, and keeps its checkmark.
    red.OnSaveButtonClicked();
    EXPECT_TRUE(red.IsReady());
    red.SetSkin(2);
    blue.SetSkin(2);
    ASSERT_FALSE(Shows(blue.SaveButton));
    // No roll price is set for this customization: Get only shows the truth.
    blue.OnGetButtonClicked();
    EXPECT_TRUE(machines.empty());
    EXPECT_FALSE(Shows(blue.SaveButton));

    // What the machine's unlock does when a roll lands on THREE.
    CustomizationsManager::UnlockCustomization("TEST_SKIN", "THREE");
    if (blue.OnSkinUnlocked)
        blue.OnSkinUnlocked();
    blue.SetSelectedSkin("THREE");
    EXPECT_EQ(blue.Current()->Id, "THREE");
    EXPECT_TRUE(Shows(blue.SaveButton));
    EXPECT_FALSE(Shows(red.SaveButton)) << "a ready selector stays ready";
    EXPECT_FALSE(Shows(red.PrevButton));
    EXPECT_FALSE(red.LockedContent->ActiveSelf()) << "but shows the unlock";
}

TEST_F(SkinSelectorTest, GetWithNothingLeftToWinOpensNoMachine) {
    SkinSelectDialog& dialog = Open(GameMode::Standard2Player);
    dialog.SelectorOf(PlayerColor::Blue)->OnGetButtonClicked();
    EXPECT_TRUE(machines.empty()) << "every value is unlocked";
}

// The random roll shows on a locked value only while the machine would have something to roll for a price; the ads
// offer then stands alone in the middle of the row.
TEST_F(SkinSelectorTest, GetShowsOnlyWhileARollCanWinSomething) {
    struct Case {
        const char* About;
        int RollPrice; // -1: no roll row
        bool ThreeLocked;
        bool GetShows;
    } cases[] = {
        {"a priced roll with a value to win", 200, true, true},
        {"no price for a roll", -1, true, false},
        {"nothing left that a roll may win", 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.About);
        Engine::Json prices = Engine::Json::array();
        if (c.RollPrice >= 0)
            prices.push_back({{"CustomizationId", "TEST_SKIN"}, {"ValueId", "ROLL_RANDOM"}, {"Price", c.RollPrice}});
        OverrideDocument("CUSTOMIZATION_PRICES_CONFIG", {{"CustomizationPrices", prices}});
        // The shown value, ONE, is locked and never won; THREE is the one a roll may win.
        Saved(PlayerColor::Blue).Set("ONE");
        CustomizationsPersistence::Get("TEST_SKIN", "ONE").IsUnlocked.Set(false);
        CustomizationsPersistence::Get("TEST_SKIN", "THREE").IsUnlocked.Set(!c.ThreeLocked);
        SkinSelectDialog& dialog = Open(GameMode::Standard2Player);
        SkinSelector& blue = *dialog.SelectorOf(PlayerColor::Blue);
        ASSERT_EQ(blue.Current()->Id, "ONE");
        EXPECT_TRUE(blue.GetButtonsWrapper->ActiveSelf());
        EXPECT_EQ(Shows(blue.GetButton), c.GetShows);
        EXPECT_EQ(Shows(blue.GetButton_v2), c.GetShows);
        blue.OnGetButtonClicked();
        EXPECT_EQ(machines.size(), c.GetShows ? 1u : 0u) << "never an empty machine";
        if (Shows(blue.GetThisButton)) {
            EXPECT_EQ(Ui::RectOf(blue.GetThisButton->GetNode()).Position().x == 0, !c.GetShows)
                << "the ads offer alone stands in the middle";
        }
        machines.clear();
        dialog.CloseButton->OnClick();
        Frames(20);
    }
}

TEST_F(SkinSelectorTest, TheStatBarsMoveToTheValueOverAThirdOfASecond) {
    SkinSelectDialog& dialog = Open(GameMode::None);
    SkinSelector& blue = *dialog.SelectorOf(PlayerColor::Blue);
    blue.SetSkin(0);
    Frames(30);
    blue.SetSelectedSkin("THREE");
    Frames(30);
    ASSERT_EQ(blue.StatBars.size(), 1u);
    EXPECT_NEAR(blue.StatBars[0]->Progress, 2.0f / 3.0f, 1e-3f);
}

// On a screen of each shape, with a canvas as the game's home has one: the cards of the players who choose lie on
// the screen, apart from each other and from the close button, and a player alone at their end of the phone gets a
// card that spans more than half the screen's width, not a narrow one with empty room beside it.
TEST_F(SkinSelectorTest, TheCardsUseTheScreenInEveryModeAndShape) {
    struct Box {
        Vec2 Min{1e9f}, Max{-1e9f};
        float Width() const { return Max.x - Min.x; }
        bool Overlaps(const Box& o) const {
            return Min.x < o.Max.x && o.Min.x < Max.x && Min.y < o.Max.y && o.Min.y < Max.y;
        }
    };
    for (const Vec2 screen : {Vec2(1080, 1920), Vec2(1080, 2520), Vec2(1440, 1920)}) {
        Screen::Set(screen);
        SceneManager::Register("TestSkinHome", [](Node& root) {
            root.AddChild("Camera").Add<Camera>().HalfHeight = 5;
            // Fitted as the home fits its canvas: by width on a phone, by height on a screen wider than 9:16.
            Node& canvas =
                Ui::CanvasRoot(root, {.MatchMode = ScreenFit::CanvasMatchesHeight(Screen::Aspect()) ? Ui::Match::Height
                                                                                                    : Ui::Match::Width,
                                      .Safe = false});
            Node& dialogs = canvas.AddChild("Dialogs");
            Ui::RectOf(dialogs).Fill();
            root.AddChild("SceneContext").Add<SceneContext>().DialogsParent = dialogs;
        });
        SceneManager::Load("TestSkinHome");
        Frames(2);
        for (const GameMode mode :
             {GameMode::Standard2Player, GameMode::Standard3Player, GameMode::Standard4Player, GameMode::StandardBot}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << ", mode " << static_cast<int>(mode));
            auto* dialog = dynamic_cast<SkinSelectDialog*>(OpenCustomization(FourSkins(), mode));
            ASSERT_NE(dialog, nullptr);
            Frames(15);
            const Ui::Canvas* canvas = dialog->GetNode().GetInParents<Ui::Canvas>();
            ASSERT_NE(canvas, nullptr);
            const auto onScreen = [canvas](const Node& node) {
                Box box;
                for (const Vec3& corner : Ui::FindRect(node)->WorldCorners()) {
                    const Vec2 p = canvas->WorldToScreen(corner);
                    box.Min = glm::min(box.Min, p);
                    box.Max = glm::max(box.Max, p);
                }
                return box;
            };
            std::vector<std::pair<PlayerColor, Box>> cards;
            for (const auto& selector : dialog->Selectors)
                if (selector && selector->GetNode().ActiveInHierarchy())
                    cards.emplace_back(selector->Color, onScreen(selector->GetNode()));
            ASSERT_EQ(cards.size(), static_cast<std::size_t>(
                                        GameModeMethods::IsBot(mode) ? 1 : GameModeMethods::GetPlayerCount(mode)));
            const Box close = onScreen(dialog->CloseButton->GetNode());
            for (std::size_t i = 0; i < cards.size(); ++i) {
                const auto& [color, card] = cards[i];
                SCOPED_TRACE(ToString(color));
                EXPECT_TRUE(card.Min.x >= 0 && card.Min.y >= 0 && card.Max.x <= screen.x && card.Max.y <= screen.y)
                    << "on the screen";
                EXPECT_FALSE(card.Overlaps(close)) << "clear of the close button";
                for (std::size_t j = i + 1; j < cards.size(); ++j)
                    EXPECT_FALSE(card.Overlaps(cards[j].second)) << "apart from " << ToString(cards[j].first);
                const bool top = card.Max.y < screen.y / 2;
                const auto sameEnd = std::count_if(cards.begin(), cards.end(), [&](const auto& other) {
                    return (other.second.Max.y < screen.y / 2) == top;
                });
                if (sameEnd == 1) {
                    EXPECT_GT(card.Width(), screen.x / 2) << "alone at its end, the card uses the width";
                }
                // The cards at one end, one or a pair, span most of the screen's width on a tablet as on a phone.
                float left = card.Min.x, right = card.Max.x;
                for (const auto& other : cards)
                    if ((other.second.Max.y < screen.y / 2) == top) {
                        left = std::min(left, other.second.Min.x);
                        right = std::max(right, other.second.Max.x);
                    }
                EXPECT_GT(right - left, 0.8f * screen.x) << "the cards at its end use the width";
            }
            dialog->Hide();
            Frames(20);
        }
    }
}

TEST(SkinSeats, WhoChoosesInEachMode) {
    EXPECT_TRUE(SkinSeats::Chooses(GameMode::None, PlayerColor::Yellow));
    EXPECT_FALSE(SkinSeats::Chooses(GameMode::StandardBot, PlayerColor::Red));
    EXPECT_FALSE(SkinSeats::Chooses(GameMode::Leagues, PlayerColor::Red));
    EXPECT_TRUE(SkinSeats::Chooses(GameMode::Standard2Player, PlayerColor::Red));
    EXPECT_FALSE(SkinSeats::Chooses(GameMode::Standard2Player, PlayerColor::Green));
    EXPECT_TRUE(SkinSeats::Chooses(GameMode::Standard3Player, PlayerColor::Green));
    EXPECT_FALSE(SkinSeats::Chooses(GameMode::Standard3Player, PlayerColor::Yellow));
    EXPECT_TRUE(SkinSeats::Chooses(GameMode::Standard4Player, PlayerColor::Yellow));
}

} // namespace
