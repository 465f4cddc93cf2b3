// A match's life on real frames: the countdown, pause and resume, the ways out of a pause, the end and its dialog,
// a scene opened without the match flow, and the leagues driver.
#include "MatchFixture.hpp"

#include "App/Core/Persistence.hpp"
#include "App/Match/GameHistory.hpp"
#include "App/Match/GameOverDialog.hpp"
#include "App/Match/GameScoreCounter.hpp"
#include "App/Match/PauseDialog.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Tween/NodeTweens.hpp"

using namespace MatchTest;
using GameHistory::GameHistoryManager;
using GameScoreCounter::GameScoreCounterManager;

namespace {

// Counts the nodes of that name in the current scene. Unlike FindShown, which stops at the first
// match, the visitor returns true to go on, so a duplicate dialog is noticed.
int CountNamed(const char* name) {
    int count = 0;
    SceneManager::Current().Root().Walk(true, [&](const Node& node) {
        // A node on its way out can still be in the tree; leaving it out keeps a dialog that is
        // being destroyed from counting as open.
        count += node.Name() == name && !node.IsDestroying();
        return true;
    });
    return count;
}

} // namespace

class MatchLife : public MatchFixture {};

TEST_F(MatchLife, PauseOnlyFromStartedAndResumeOnlyFromPaused) {
    Start(GameMode::Standard2Player);
    Game& game = CurrentGame();
    // During the countdown neither a pause nor a resume changes anything: play begins at "GO" and only then.
    game.PauseGame();
    EXPECT_EQ(game.State(), GameState::None);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(game.CurrentPauseDialog(), nullptr);
    game.ResumeGame();
    EXPECT_EQ(game.State(), GameState::None);
    EXPECT_EQ(startedCount, 0);
    // Start has already run two frames, so this reaches about 1.43 s, just short of the start, and
    // the next 0.2 s carries it past 1.5 s.
    Seconds(1.4f);
    EXPECT_EQ(startedCount, 0) << "the match starts 1.5 s after the countdown shows";
    Seconds(0.2f);
    EXPECT_EQ(game.State(), GameState::Started);
    EXPECT_EQ(startedCount, 1);
    EXPECT_EQ(analytics->Named("GAME_STARTED").size(), 1u);

    game.PauseGame();
    // Called again before a frame has run, so the guard has to rest on the state set by the first
    // call and not on a dialog already drawn.
    game.PauseGame();
    Frames(1);
    EXPECT_EQ(game.State(), GameState::Paused);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(CountNamed("PauseDialog"), 1) << "a second pause opens no second dialog";
    // The tap lands while the time scale is 0, so the button must work without scaled time.
    Tap("ResumeButton");
    EXPECT_EQ(game.State(), GameState::Started);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Tweens::DefaultIgnoreTimeScale());
    // Play resumes at once, but the dialog may take a moment to close; it must be gone within this
    // time.
    Seconds(0.3f);
    EXPECT_EQ(CountNamed("PauseDialog"), 0);

    // Once over, a pause, a resume or a second win revive nothing and count nothing again.
    game.Win(PlayerColor::Blue, 0.5f);
    game.PauseGame();
    game.ResumeGame();
    game.Win(PlayerColor::Red, 0.5f);
    // No frame has run since the first Win, so the state changes in the call itself. The delay of
    // 0.5 s holds back the result, not the end of the match, and that is why Red's later win finds
    // the match over.
    EXPECT_EQ(game.State(), GameState::Over);
    EXPECT_EQ(analytics->Named("GAME_COMPLETED").size(), 1u);
    EXPECT_EQ(GamesPersistence::Get(GameId).GameCompletes.Value(), 1);
    EXPECT_EQ(GameScoreCounterManager::GetScore(PlayerColor::Blue, GameMode::Standard2Player), 1);
    EXPECT_EQ(GameScoreCounterManager::GetScore(PlayerColor::Red, GameMode::Standard2Player), 0);
    EXPECT_EQ(startedCount, 1);
}

TEST_F(MatchLife, LeavingAPauseByQuitOrRestartPutsTimeBackAndEndsTheScenesTweens) {
    struct Case {
        const char* Button;
        const char* Event;
        const char* Scene;
    };
    for (const Case& c :
         {Case{"QuitButton", "PAUSE_QUIT", HomeScene}, Case{"RestartButton", "PAUSE_RESTART", "FixtureMatch"}}) {
        SCOPED_TRACE(c.Button);
        StartPlaying(GameMode::Standard2Player);
        // Drops what the start of this match sent, so that the events found below come from
        // leaving it.
        analytics->Sent.clear();
        // A tween of the match that the pause catches half way.
        Node& spinner = SceneManager::Current().Root().AddChild("Spinner");
        // Ten seconds is far longer than the frames run here, so the tween cannot finish on its
        // own; if it is gone later, leaving the scene ended it.
        Tweens::Rotate(spinner, 360, 10).Id("spin");
        CurrentGame().PauseGame();
        Frames(1);
        // While paused, new tweens ignore the time scale by default, which lets them move at scale
        // 0. Both ways out have to undo this, or tweens of the next scene would run through a
        // pause.
        EXPECT_TRUE(Tweens::DefaultIgnoreTimeScale());
        Tap(c.Button);
        Frames(2);
        // A restart loads a scene of the same name, so the name alone does not show that the old
        // one went; the tween check below does.
        EXPECT_EQ(SceneManager::Current().Name(), c.Scene);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(Tweens::DefaultIgnoreTimeScale()) << "later tweens follow the time scale again";
        EXPECT_FALSE(Tweens::IsTweening(TweenId("spin"))) << "the old scene's paused tween is gone, not waiting";
        const auto sent = analytics->Named(c.Event);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Param("GAME_ID"), GameId);
        EXPECT_EQ(sent[0].ParamNames(), (std::vector<std::string>{"GAME_ID", "GAME_DURATION"}));
        // A tween made now runs on scaled time: a pause of the next match would hold it.
        Node& later = SceneManager::Current().Root().AddChild("Later");
        Tweens::LocalMoveX(later, 100, 1);
        // Were the default still to ignore the time scale, ten frames would carry the node visibly
        // towards 100.
        Time::SetScale(0);
        Frames(10);
        EXPECT_EQ(later.LocalPosition().x, 0);
        // The scale is shared by all scenes, so it must be back at 1 before the next case plays
        // its countdown.
        Time::SetScale(1);
    }
    EXPECT_EQ(FlowController::CurrentGameData, &Fixture()) << "the restart started the game again after the quit";
}

TEST_F(MatchLife, ThePauseDialogOffersWhatTheModeAllows) {
    // Answers at once with an opponent's name, so the leagues match goes on to start without a
    // real pre-game screen.
    Screens::ShowLeaguesPreGame = [](Node&, const std::string&, std::function<void(const std::string&)> done) {
        done("Pebble");
    };
    std::vector<std::string> tournamentQuits;
    // The hook holds a reference to a local vector and outlives this body unless it is cleared,
    // hence the resets at the end.
    Screens::ShowArcadeTournamentQuit = [&](Node&, const std::string& source) { tournamentQuits.push_back(source); };
    for (GameMode mode : {GameMode::StandardBot, GameMode::Leagues, GameMode::ArcadeTournament2Player}) {
        SCOPED_TRACE(ToString(mode));
        StartPlaying(mode);
        CurrentGame().PauseGame();
        Frames(1);
        // Of these three modes the bot match alone may be restarted; leagues and tournament
        // matches offer no such button.
        EXPECT_EQ(FindShown("RestartButton") != nullptr, mode == GameMode::StandardBot);
        if (mode == GameMode::ArcadeTournament2Player) {
            Tap("QuitButton");
            EXPECT_EQ(tournamentQuits, (std::vector<std::string>{"PAUSE_DIALOG"}));
            EXPECT_TRUE(analytics->Named("PAUSE_QUIT").empty()) << "the tournament's own dialog decides";
            // The quit was handed to the tournament's hook, which does nothing more here, so the
            // match is still paused and the resume below applies.
            EXPECT_EQ(CurrentGame().State(), GameState::Paused);
        }
        // Puts the time scale back for the next mode, whose countdown would otherwise stand still.
        CurrentGame().ResumeGame();
    }
    Screens::ShowLeaguesPreGame = nullptr;
    Screens::ShowArcadeTournamentQuit = nullptr;
}

TEST_F(MatchLife, ATapSpeedsTheResultUpOnlyWhileTheRemoteSwitchIsOn) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        remote->AddBool("TAP_TO_SPEED_UP_ANIM_ENABLED", enabled);
        StartPlaying(GameMode::Standard2Player);
        CurrentGame().Win(PlayerColor::Blue, 0);
        Frames(2);
        Tap("Hud"); // anywhere: the dialog listens to every touch that begins
        auto* dialog = SceneManager::Current().Root().GetInChildren<GameOverDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->Sequence(), nullptr);
        // About 0.27 s have passed since the win, frames included. At normal speed that is before
        // the medal starts at 0.5 s, so its scale is still near 0; sped up, the intro is already
        // past that point.
        Seconds(0.2f);
        // The medal's growth (0.5 s to 1.5 s of the intro) has begun by now only when sped up.
        EXPECT_EQ(dialog->BlueSegment->Medal->LocalScale().x > 0.01f, enabled);
    }
}

TEST_F(MatchLife, ASceneOpenedWithoutTheMatchFlowPlaysAndSkipsWhatNeedsAGame) {
    // Stored on purpose, so that the Easy expected below shows that the saved difficulty is not
    // used when no game is current.
    GamesPersistence::Get(GameId).LastBotDifficulty.Set(BotDifficulty::Hard);
    // These are static and can hold values from an earlier match, so each is cleared to look like
    // a scene that the flow did not open.
    FlowController::CurrentGameData = nullptr;
    FlowController::CurrentGameMode = GameMode::None;
    FlowController::GameStartedAnalyticsEvent.reset();
    FlowController::GameCompletedAnalyticsEvent.reset();
    SceneManager::Load("FixtureMatch");
    Frames(3);
    Game& game = CurrentGame();
    EXPECT_EQ(game.State(), GameState::Started) << "no countdown without a game to ask for one";
    EXPECT_TRUE(Contains(warnings, "IMPORTANT: GameStartedAnalyticsEvent is null."));
    EXPECT_EQ(game.GetBotDifficulty(), BotDifficulty::Easy);
    // Compared as a difference, so the check does not depend on what the total was before.
    const int completedBefore = Persistence::TotalGamesCompleted().Value();
    game.Win(PlayerColor::Red, 0.1f);
    Seconds(0.5f);
    EXPECT_EQ(game.State(), GameState::Over);
    EXPECT_TRUE(Contains(warnings, "IMPORTANT: GameCompletedAnalyticsEvent is null."));
    // The overall total still rises by one, while the game's own count, the history and the dialog
    // need a current game and are skipped.
    EXPECT_EQ(Persistence::TotalGamesCompleted().Value(), completedBefore + 1);
    EXPECT_EQ(GamesPersistence::Get(GameId).GameCompletes.Value(), 0);
    EXPECT_TRUE(GameHistoryManager::GetEntries().empty());
    EXPECT_EQ(CountNamed("GameOverDialog"), 0);
    for (const std::string& error : errors)
        EXPECT_NE(error.find("no sound named"), std::string::npos) << error; // the clips come with the shared sounds
}

TEST_F(MatchLife, TheGameOverDialogShowsTheColoursInPlayAndCountsTheWinnerUp) {
    // One earlier win for green, so this match makes it two and the badge has a visible step from
    // 1 to 2.
    GameScoreCounterManager::RecordOutcome(GameId, GameMode::Standard3Player, GameOutcome::GreenWon);
    StartPlaying(GameMode::Standard3Player);
    CurrentGame().Win(PlayerColor::Green, 1.0f);
    // Just short of the 1.0 s given to Win; the 0.2 s below brings it to 1.1 s.
    Seconds(0.9f);
    EXPECT_EQ(CountNamed("GameOverDialog"), 0) << "the result waits for the win's animation";
    Time::SetScale(0); // the delay runs on real time
    Seconds(0.2f);
    Time::SetScale(1);
    ASSERT_EQ(CountNamed("GameOverDialog"), 1);
    auto* dialog = SceneManager::Current().Root().GetInChildren<GameOverDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Title->Text(), "GREEN WINS!");
    EXPECT_TRUE(dialog->GreenSegment->GetNode().ActiveSelf());
    // Yellow has no part in a three-player match, so its segment must be hidden and not merely
    // show a score of 0.
    EXPECT_FALSE(dialog->YellowSegment->GetNode().ActiveSelf());
    Frames(2);
    EXPECT_EQ(dialog->GreenSegment->ScoreBadge->Score(), 1) << "one less than recorded until it counts up";
    EXPECT_EQ(FindShown("RematchButton"), nullptr);
    ASSERT_TRUE(UntilShown("RematchButton")) << "after the reward's reveal";
    EXPECT_EQ(dialog->GreenSegment->ScoreBadge->Score(), 2);
    EXPECT_EQ(dialog->GreenSegment->ScoreBadge->ScoreText->Text(), "2");
    EXPECT_EQ(dialog->BlueSegment->ScoreBadge->Score(), 0);
    const auto history = GameHistoryManager::GetEntries();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].GameMode, GameMode::Standard3Player);
    EXPECT_EQ(StoredFile("game_history")["ENTRIES"].size(), 1u) << "the history is saved with the match";

    // Taken before the clicks because starting the match already counted one start.
    const int starts = GamesPersistence::Get(GameId).GameStarts.Value();
    ASSERT_NE(FindShown("RematchButton"), nullptr);
    dialog->RematchButton->Click();
    // Clicked again before any frame runs, so the first click itself must block the second;
    // otherwise two starts would be counted.
    dialog->RematchButton->Click();
    Frames(2);
    EXPECT_EQ(GamesPersistence::Get(GameId).GameStarts.Value(), starts + 1) << "a double tap rematches once";
    // The rematch is a new match still in its countdown, not the finished one.
    EXPECT_EQ(CurrentGame().State(), GameState::None);
}

TEST_F(MatchLife, ADrawShowsTheOverlayAndCountsForNobody) {
    StartPlaying(GameMode::Standard2Player);
    CurrentGame().Win(PlayerColor::None, 0);
    ASSERT_TRUE(UntilShown("MenuButton"));
    auto* dialog = SceneManager::Current().Root().GetInChildren<GameOverDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Title->Text(), "DRAW!");
    EXPECT_TRUE(dialog->DrawSegmentContainer->ActiveSelf());
    EXPECT_FALSE(dialog->BlueSegment->Medal->ActiveSelf());
    EXPECT_FLOAT_EQ(dialog->DrawSegmentBackground->Alpha, 0);
    // A draw adds to no colour's score but still counts as a game played in this mode.
    EXPECT_EQ(GameScoreCounterManager::GetScore(PlayerColor::Blue, GameMode::Standard2Player), 0);
    EXPECT_EQ(GameScoreCounterManager::GetGameCount(GameMode::Standard2Player), 1);
    Tap("MenuButton");
    Frames(2);
    EXPECT_EQ(SceneManager::Current().Name(), HomeScene);
    EXPECT_EQ(FlowController::CurrentGameData, &Fixture()) << "Menu leaves the game current for the home screen";
}

TEST_F(MatchLife, TheCoinsRewardShowsAsTheDialogArrivesAndStays) {
    for (const PlayerColor winner : {PlayerColor::Blue, PlayerColor::None}) {
        SCOPED_TRACE(ToString(winner));
        StartPlaying(GameMode::Standard2Player);
        CurrentGame().Win(winner, 0);
        Frames(2);
        auto* dialog = SceneManager::Current().Root().GetInChildren<GameOverDialog>();
        ASSERT_NE(dialog, nullptr);
        // Under "Your reward" from the first frames: the well that the coins land in, not an empty space.
        ASSERT_TRUE(dialog->RewardRoller->ActiveInHierarchy());
        // Found by name below the roller, so renaming the node in the dialog breaks this check.
        Node* well = dialog->RewardRoller->FindDeep("Icon");
        ASSERT_NE(well, nullptr);
        EXPECT_TRUE(well->ActiveInHierarchy());

        // Long enough for the coins to appear and settle at full size, yet before the buttons
        // show.
        Seconds(0.7f);
        Node* amount = dialog->RewardRoller->FindDeep("CoinsText");
        ASSERT_TRUE(amount && amount->ActiveInHierarchy()) << "the coins pop up while the intro still plays";
        EXPECT_EQ(amount->Get<Ui::TextView>()->Text(), "+100");
        EXPECT_NEAR(amount->LocalScale().x, 1.0f, 0.01f);
        EXPECT_EQ(FindShown("RematchButton"), nullptr);
        if (winner != PlayerColor::None) {
            // The win is recorded before the dialog counts it up, so the badge trails the stored
            // score by one. Reading the stored score keeps the check free of a fixed number.
            EXPECT_EQ(dialog->BlueSegment->ScoreBadge->Score(),
                      GameScoreCounterManager::GetScore(PlayerColor::Blue, GameMode::Standard2Player) - 1)
                << "before the winner's count-up";
        }

        ASSERT_TRUE(UntilShown("RematchButton"));
        // Looked up again instead of reusing the earlier pointer, so the check also holds if the
        // node was replaced in the meantime.
        amount = dialog->RewardRoller->FindDeep("CoinsText");
        ASSERT_TRUE(amount && amount->ActiveInHierarchy()) << "the amount stays with the buttons";
        EXPECT_EQ(amount->Get<Ui::TextView>()->Text(), "+100");
    }
}

TEST_F(MatchLife, TheLeaguesDriverNamesTheOpponentStartsTheMatchAndScoresItOnce) {
    std::string shownFor;
    int resultShown = 0;
    PlayerColor resultWinner = PlayerColor::None;
    // The opponent's name reaches the match through this callback; here it is called straight
    // away, so the countdown can follow without a wait.
    Screens::ShowLeaguesPreGame = [&](Node&, const std::string& gameId, std::function<void(const std::string&)> done) {
        shownFor = gameId;
        done("Pebble");
    };
    Screens::ShowLeaguesGameOver = [&](Node&, PlayerColor winner, const Leagues::LeaguesMatchResult&) {
        ++resultShown;
        resultWinner = winner;
    };
    StartPlaying(GameMode::Leagues);
    EXPECT_EQ(shownFor, GameId);
    ASSERT_NE(LeaguesGame::Instance(), nullptr);
    EXPECT_EQ(LeaguesGame::Instance()->OpponentName(), "Pebble");
    EXPECT_EQ(CurrentGame().State(), GameState::Started);
    // The first shown node of this name must carry the opponent's name handed over above.
    Node* botName = FindShown("Name");
    ASSERT_NE(botName, nullptr);
    EXPECT_EQ(botName->Get<Ui::TextView>()->Text(), "Pebble");

    LeaguesGame::Instance()->GameOver(PlayerColor::Blue);
    // A second result with another winner must change nothing: the hook runs once, with Blue.
    LeaguesGame::Instance()->GameOver(PlayerColor::Red);
    EXPECT_EQ(CurrentGame().State(), GameState::Over);
    // The result screen is due between 1.4 s and 1.6 s after the end, and the two waits bracket
    // that moment.
    Seconds(1.4f);
    EXPECT_EQ(resultShown, 0);
    Seconds(0.2f);
    EXPECT_EQ(resultShown, 1);
    EXPECT_EQ(resultWinner, PlayerColor::Blue);
    // The match enters the history once despite two GameOver calls.
    const auto history = GameHistoryManager::GetEntries();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].GameMode, GameMode::Leagues);
    EXPECT_EQ(GameScoreCounterManager::GetGameCount(GameMode::Leagues), 0) << "leagues keep no running score";
    // Both hooks refer to locals of this test, so they must be cleared before those go out of
    // scope.
    Screens::ShowLeaguesPreGame = nullptr;
    Screens::ShowLeaguesGameOver = nullptr;
}
