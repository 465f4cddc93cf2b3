// The running score on the home screen: the score bar per mode and the history dialog with its resets, by real taps.
#include "MatchFixture.hpp"

#include "App/Match/GameHistoryDialog.hpp"
#include "App/Match/GameScoreCounter.hpp"
#include "Engine/Ui/Build.hpp"

using namespace MatchTest;
using namespace GameScoreCounter;

namespace {

// Drives the home screen's score bar and its history dialog against recorded match outcomes. The
// tests record outcomes straight through GameScoreCounterManager, without playing a match, and
// then read back what the shown nodes say. The fixture builds the bar under a canvas in the
// current scene and names that canvas as the parent for dialogs. The history is reached through a
// static accessor, so SetUp empties it before each test.
class ScoreHistory : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        GameScoreCounterManager::GameHistory().clear();
        Node& root = SceneManager::Current().Root();
        Node& safe = Ui::CanvasRoot(root);
        auto& context = root.AddChild("SceneContext").Add<SceneContext>();
        context.DialogsParent = &safe;
        bar = &Match::BuildGameScoreCounterBar(safe);
        Ui::Place(bar->GetNode(), Ui::Anchor::Top, {0, -200});
        Frames(1);
    }
    // Returns -1 for a chip that is not shown, so a hidden chip fails a comparison with 0 instead
    // of passing as an empty score.
    int Score(const char* chip) {
        Node* node = FindShown(chip);
        return node ? std::stoi(node->GetInChildren<Ui::TextView>()->Text()) : -1;
    }
    GameHistoryDialog* Dialog() { return SceneManager::Current().Root().GetInChildren<GameHistoryDialog>(); }

    GameScoreCounterBar* bar = nullptr;
};

} // namespace

TEST_F(ScoreHistory, TheBarShowsAModesScoresOnceOneOfItsMatchesHasEnded) {
    bar->SetGameMode(GameMode::Standard3Player);
    EXPECT_EQ(FindShown("Look"), nullptr) << "hidden before the mode's first match";
    GameScoreCounterManager::RecordOutcome(GameId, GameMode::Standard3Player, GameOutcome::Draw);
    // No frame runs between the recording and this lookup, so the bar has to react to the recorded
    // outcome itself.
    ASSERT_NE(FindShown("Look"), nullptr) << "a draw is a match of the mode too";
    GameScoreCounterManager::RecordOutcome(GameId, GameMode::Standard3Player, GameOutcome::GreenWon);
    EXPECT_EQ(Score("GreenChip"), 1);
    EXPECT_EQ(Score("BlueChip"), 0);
    EXPECT_EQ(FindShown("YellowChip"), nullptr);
    // The league outcome is recorded first, so the bar is hidden because of the mode and not for
    // want of a match.
    GameScoreCounterManager::RecordOutcome(GameId, GameMode::Leagues, GameOutcome::BlueWon);
    bar->SetGameMode(GameMode::Leagues);
    EXPECT_EQ(FindShown("Look"), nullptr) << "never in leagues";
}

TEST_F(ScoreHistory, TheHistoryListsTheModesGamesAndResetsThemAloneOrAll) {
    GameData other;
    other.Id = "MEMORY";
    other.GameName = "Pairs";
    other.Thumbnail = "Trophy";
    // Registered only when the id is unknown. An entry already there must also be titled Pairs for
    // the row check below to pass.
    if (!AppConfig::Instance().FindGameData("MEMORY"))
        AppConfig::RegisterGame(std::move(other));
    GameScoreCounterManager::RecordOutcome(GameId, GameMode::Standard2Player, GameOutcome::BlueWon);
    GameScoreCounterManager::RecordOutcome("MEMORY", GameMode::Standard2Player, GameOutcome::RedWon);
    GameScoreCounterManager::RecordOutcome("MEMORY", GameMode::Standard2Player, GameOutcome::RedWon);
    // This match belongs to another mode and must stay out of the dialog's totals: if it were
    // counted, Blue would read 2 instead of 1.
    GameScoreCounterManager::RecordOutcome(GameId, GameMode::StandardBot, GameOutcome::BlueWon);
    bar->SetGameMode(GameMode::Standard2Player);
    Tap("Look");
    Seconds(0.4f);
    GameHistoryDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PlayedGameIds(), (std::vector<std::string>{"MEMORY", GameId})) << "most recent first";
    auto rows = SceneManager::Current().Root().GetAllInChildren<GameHistoryGameScores>();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0]->GameTitle->Text(), "Pairs");
    EXPECT_EQ(rows[0]->Scores->RedScore->Text(), "2");
    // Green has no seat in a two-player mode. The node switched off is the score's parent, not the
    // text itself.
    EXPECT_FALSE(rows[0]->Scores->GreenScore->GetNode().Parent()->ActiveSelf());
    EXPECT_EQ(dialog->TotalScores->BlueScore->Text(), "1");

    Tap("ResetButton"); // the first row's: MEMORY
    EXPECT_EQ(dialog->PlayedGameIds(), (std::vector<std::string>{GameId}));
    // Both red wins came from MEMORY, so removing that game takes the red total from 2 to 0.
    EXPECT_EQ(dialog->TotalScores->RedScore->Text(), "0");
    Tap("ResetAllButton");
    EXPECT_TRUE(dialog->PlayedGameIds().empty());
    EXPECT_TRUE(dialog->EmptyText->GetNode().ActiveInHierarchy());
    EXPECT_EQ(FindShown("Look"), nullptr) << "the bar heard the reset at once";
    EXPECT_EQ(GameScoreCounterManager::GetScore(PlayerColor::Blue, GameMode::StandardBot), 1) << "other modes stay";
    Tap("DoneButton");
    Tap("DoneButton");
    Seconds(0.5f);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
