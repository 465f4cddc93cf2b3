// The match's skeleton and dialogs drawn with the shared art at 9:16, 9:21 and 3:4: a four-player match with scores
// and a turn, the bot's bar, the countdown, the pause dialog and the result of a win and of a draw. Each picture is
// written to match-NAME-WxH.png beside the test binary (or to $DUOMINO_SHOT_DIR) to be looked at beside the look's
// picture; nothing shown may lie outside the screen.
#include "MatchFixture.hpp"

#include "App/Match/GameHistoryDialog.hpp"
#include "App/Match/GameScoreCounter.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Inspect.hpp"
#include "Platform/Headless/GlContext.hpp"
#include "Support/PixelScreen.hpp"

#include <array>
#include <cstdlib>
#include <filesystem>

using namespace MatchTest;

namespace {

using TestSupport::PixelShapes;

class MatchPixels : public TestSupport::PixelFixture<MatchFixture> {
protected:
    void Shoot(const std::string& name, glm::ivec2 size) {
        screen_.Shoot(TestSupport::ShotFile("match", name, size));
        Runtime::SetRasterise(false);
        for (const Ui::ShownElement& shown : Ui::ShownElements()) {
            // The bars tuck their outer ends past the edge on purpose; the rays are clipped by the card's head.
            if (shown.ScreenRect.z <= 0 || shown.Target->Name() == "Rays" || shown.Target->GetInParents<PlayerBar>() ||
                shown.Target->Get<Ui::Particles>())
                continue;
            TestSupport::ExpectOnScreen(shown, size, name + ": " + shown.Target->Name());
        }
    }
};

} // namespace

TEST_F(MatchPixels, AFourPlayerMatchItsPauseAndItsResult) {
    for (const glm::ivec2 size : PixelShapes) {
        SCOPED_TRACE(size.x * 10000 + size.y);
        UseScreen(size);
        Start(GameMode::Standard4Player);
        Seconds(0.2f);
        Shoot("countdown", size);
        Seconds(1.9f);
        PlayerBars& bars = *SceneManager::Current().Root().GetInChildren<PlayerBars>();
        bars.Scores.ShowScores();
        bars.Scores.ShowScoreIcons(bars.HeartScoreIcon);
        bars.Scores.SetScore(PlayerColor::Red, 3);
        bars.Turns.NextTurn();
        bars.Turns.NextTurn();
        Seconds(0.5f);
        Shoot("play", size);
        CurrentGame().PauseGame();
        Seconds(0.4f);
        Shoot("pause", size);
        CurrentGame().ResumeGame();
        CurrentGame().Win(PlayerColor::Yellow, 0.3f);
        Seconds(1.2f);
        Shoot("win-medal", size);
        ASSERT_TRUE(UntilShown("RematchButton"));
        Seconds(0.5f);
        Shoot("win", size);
    }
}

TEST_F(MatchPixels, ABotMatchAndADraw) {
    for (const glm::ivec2 size : PixelShapes) {
        SCOPED_TRACE(size.x * 10000 + size.y);
        UseScreen(size);
        FlowController::StartBotGame(Fixture(), BotDifficulty::Hard);
        Seconds(2.2f);
        PlayerBars& bars = *SceneManager::Current().Root().GetInChildren<PlayerBars>();
        bars.Turns.SetTurn(1);
        Seconds(0.5f);
        Shoot("bot", size);
        CurrentGame().Win(PlayerColor::None, 0.3f);
        ASSERT_TRUE(UntilShown("RematchButton"));
        Seconds(0.5f);
        Shoot("draw", size);
    }
}

TEST_F(MatchPixels, TheScoreBarAndTheHistoryDialog) {
    using GameScoreCounter::GameScoreCounterManager;
    GameData other;
    other.Id = "MEMORY";
    other.GameName = "Pairs";
    other.Thumbnail = "Trophy";
    other.ThumbAccentColor = Ui::Theme::Yellow.Face;
    if (!AppConfig::Instance().FindGameData("MEMORY"))
        AppConfig::RegisterGame(std::move(other));
    for (GameOutcome outcome : {GameOutcome::BlueWon, GameOutcome::YellowWon, GameOutcome::YellowWon})
        GameScoreCounterManager::RecordOutcome(GameId, GameMode::Standard4Player, outcome);
    GameScoreCounterManager::RecordOutcome("MEMORY", GameMode::Standard4Player, GameOutcome::RedWon);
    for (const glm::ivec2 size : PixelShapes) {
        SCOPED_TRACE(size.x * 10000 + size.y);
        UseScreen(size);
        SceneManager::Load("TestEmpty");
        Frames(2);
        Node& root = SceneManager::Current().Root();
        auto& camera = root.AddChild("Camera").Add<Camera>();
        camera.Background = Ui::Theme::Paper;
        Node& safe = Ui::CanvasRoot(root);
        auto& context = root.AddChild("SceneContext").Add<SceneContext>();
        context.DialogsParent = &safe;
        auto& bar = Match::BuildGameScoreCounterBar(safe);
        Ui::Place(bar.GetNode(), Ui::Anchor::Top, {0, -200});
        bar.SetGameMode(GameMode::Standard4Player);
        Frames(2);
        Shoot("scorebar", size);
        bar.Button->Click();
        Seconds(0.5f);
        Shoot("history", size);
    }
}
