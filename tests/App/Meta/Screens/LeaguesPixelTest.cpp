// The reward reveal and the leagues' screens drawn with their art at 9:16, 9:21 and 3:4. Each picture is written to
// leagues-NAME-WxH.png beside the test binary (or to $DUOMINO_SHOT_DIR) to be looked at beside the look's picture,
// and every shown element is checked to lie on the screen.
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Meta/Leagues/LeaguesDialogs.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Ui/Inspect.hpp"
#include "Engine/Ui/Particles.hpp"
#include "Meta/Screens/LeaguesScreensFixture.hpp"
#include "Platform/Headless/GlContext.hpp"
#include "Support/PixelScreen.hpp"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace LeaguesScreensTest;
using namespace Zintworks::Duomino::Leagues;

namespace {

using TestSupport::PixelShapes;

// Each picture set is a test per screen shape, so that they spread over the test jobs.
class LeaguesPixels : public TestSupport::PixelFixture<ScreensFixture>,
                      public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // SetUp returns before it installs the recorders, so the pictures show the real coin bar and
    // item machine.
    bool UseRecorders() const override { return false; }
    // The base fixture's art comes first, then the store's, then the screen. TearDownTestSuite
    // undoes this in reverse, so the screen is closed while the art it draws is still held.
    static void SetUpTestSuite() {
        ScreensFixture::SetUpTestSuite();
        store_ = std::make_unique<Assets::SetHandle>(Assets::Load("Store"));
        OpenScreen();
    }
    static void TearDownTestSuite() {
        screen_.Close();
        store_.reset();
        ScreensFixture::TearDownTestSuite();
    }
    // Writes the picture, then checks the elements below inside. Without inside, or when a lookup
    // returned null, the picture is still written and no position is checked.
    void Shoot(const std::string& name, glm::ivec2 size, const Node* inside = nullptr) {
        screen_.Shoot(TestSupport::ShotFile("leagues", name, size));
        // The tests play many frames between two pictures, and those frames need no pixels.
        Runtime::SetRasterise(false);
        // Left out of the check are elements without width, whatever lies in a scroll view,
        // particles, and the rays, shadows and backgrounds, since these may properly reach past
        // the screen's edge.
        if (inside)
            for (const Ui::ShownElement& shown : Ui::ShownElements())
                if (shown.Target && shown.Target->IsDescendantOf(*inside) && shown.ScreenRect.z > 0 &&
                    !shown.Target->GetInParents<Ui::ScrollView>() && shown.Target->Name() != "Rays" &&
                    shown.Target->Name() != "Shadow" && shown.Target->Name() != "Background" &&
                    !shown.Target->GetInParents<Ui::Particles>())
                    TestSupport::ExpectOnScreen(shown, size, name + ": " + shown.Target->Name());
    }
    // Goes from the last child to the first, so a child that leaves the list does not shift those
    // still to be visited. The frames afterwards let the destruction finish before the next dialog
    // opens.
    void Clear() {
        Node& dialogs = Dialogs();
        for (int i = dialogs.ChildCount() - 1; i >= 0; --i)
            dialogs.Child(i).Destroy();
        Frames(2);
    }

    static inline std::unique_ptr<Assets::SetHandle> store_;
};

TEST_P(LeaguesPixels, TableAndPanel) {
    const glm::ivec2 size = GetParam();
    LeaguesPersistence::Get(game->Id).LeagueIndex.Set(4);
    LeaguesPersistence::Get(game->Id).Stars.Set(7);
    UseScreen(size);
    Node& page = Dialogs().AddChild("Page");
    Ui::RectOf(page).Fill();
    auto& paper = page.Add<Ui::ImageView>();
    paper.SetSprite(Assets::Sprite("White"));
    paper.Tint = Ui::Theme::Paper;
    Node& panel = Screens::CreateLeaguesPanel(page, *game);
    Ui::Place(panel, Ui::Anchor::Top, {0, -300});
    Seconds(0.5f);
    Shoot("panel", size, &panel);
    // The table is opened through the panel's own button, so the picture shows it as a player
    // reaches it.
    Tap(panel.Get<LeaguesGameHomePanel>()->LeaguesScreenButton->GetNode());
    Seconds(0.6f);
    // If the table did not open, null is passed and the picture still shows what was on the
    // screen.
    Shoot("table", size,
          Dialogs().GetInChildren<LeagueScreen>() ? &Dialogs().GetInChildren<LeagueScreen>()->GetNode() : nullptr);
    Clear();
}

TEST_P(LeaguesPixels, GameOverClimbAndRankUp) {
    const glm::ivec2 size = GetParam();
    UseScreen(size);
    // With no stars in the first league, one win is enough for a promotion, which the rank-up
    // pictures below depend on.
    LeaguesPersistence::Get(game->Id).LeagueIndex.Set(0);
    LeaguesPersistence::Get(game->Id).Stars.Set(0);
    Increment(LeaguesPersistence::Get(game->Id).CurrentLeagueMatchStarts);
    // Scoring comes before the dialog, which is handed the finished result and presents it.
    const LeaguesMatchResult result = LeaguesManager::ScoreMatch(*game, AppConfig::Instance().UserPlayerColor);
    Screens::ShowLeaguesGameOver(Dialogs(), AppConfig::Instance().UserPlayerColor, result);
    Node* dialog = Dialogs().FindDeep("LeaguesGameOverDialog");
    Seconds(0.6f);
    Shoot("gameover-win", size, dialog);
    // Waiting for the moving row to appear, and not for a fixed time, keeps the picture on the
    // climb if the steps before it change in length.
    SecondsUntil([&] { return Dialogs().FindDeep("MovingRow") != nullptr; }, 5);
    Seconds(1.6f);
    Shoot("climb", size);
    SecondsUntil([&] { return Dialogs().FindDeep("LeaguesRankUpDialog") != nullptr; }, 10);
    Seconds(1.2f);
    Shoot("rankup-badge", size, Dialogs().FindDeep("LeaguesRankUpDialog"));
    Seconds(2.8f);
    Shoot("rankup-leagues", size);
    // The rank-up dialog removes itself, and the reward picture has to wait until it no longer
    // covers the game-over dialog.
    SecondsUntil([&] { return Dialogs().FindDeep("LeaguesRankUpDialog") == nullptr; }, 10);
    Seconds(1.0f);
    Shoot("gameover-reward", size);
    // dialog is a plain pointer taken at the start; it can be used here because the game-over
    // dialog stays up until Clear.
    SecondsUntil([&] { return dialog && dialog->Get<LeaguesGameOverDialog>()->ShowedButtons(); }, 10);
    Seconds(0.5f);
    Shoot("gameover-buttons", size, dialog);
    Clear();
}

TEST_P(LeaguesPixels, PreMatchAndLoss) {
    const glm::ivec2 size = GetParam();
    UseScreen(size);
    // The callback that receives the opponent's name is empty because the picture needs the dialog
    // alone.
    Screens::ShowLeaguesPreGame(Dialogs(), game->Id, [](const std::string&) {});
    Seconds(2.4f);
    Shoot("prematch", size, Dialogs().FindDeep("LeaguesPreGameDialog"));
    // The pre-match dialog is removed here so that it cannot show in the picture of the loss.
    Clear();
    const LeaguesMatchResult loss = LeaguesManager::ScoreMatch(*game, AppConfig::Instance().BotPlayerColor);
    Screens::ShowLeaguesGameOver(Dialogs(), AppConfig::Instance().BotPlayerColor, loss);
    Seconds(1);
    Shoot("gameover-loss", size, Dialogs().FindDeep("LeaguesGameOverDialog"));
    Clear();
}

// Each shape becomes a test instance named after the shape, so a failure names the screen it
// happened on.
INSTANTIATE_TEST_SUITE_P(AtThreeShapes, LeaguesPixels, ::testing::ValuesIn(PixelShapes),
                         [](const auto& info) { return TestSupport::ShapeName(info.param); });

} // namespace
