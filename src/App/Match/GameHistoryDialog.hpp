#pragma once
// The running score on the home screen: the score bar of the chosen tab's mode (hidden until a match of that mode has
// ended since launch, and always in leagues), and the history dialog it opens, with the mode's totals, one row per
// game played in it (most recent first) and resets of the whole mode or of one game. The home tabs call
// GameScoreCounterBar::SetGameMode; BuildGameScoreCounterBar makes a bar under a home screen's node. Main thread.

#include "App/Core/GameData.hpp"
#include "App/UI/Widgets/InfiniteScrollList.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Engine/Ui/TextView.hpp"
#include "Systems/SafeEvent.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::GameScoreCounter {

class GameScoreCounterBarItem final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::TextView> ScoreText;
    Duomino::PlayerColor PlayerColor = Duomino::PlayerColor::None;
};

class GameScoreCounterBar final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Button> Button;
    // Told whether the bar shows, whenever its mode or the scores change (the home keeps its list clear of it).
    std::function<void(bool shown)> OnShown;

    void SetGameMode(GameMode gameMode);
    GameMode Mode() const { return gameMode_; }
    bool Shown() const { return shown_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GameMode gameMode_ = GameMode::Standard2Player;
    bool shown_ = false;
    ZintTools::ListenerId listener_{};
    bool listening_ = false;
};

// Four scores, of which the mode's colours show.
class GameHistoryScores final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::TextView> BlueScore, RedScore, GreenScore, YellowScore;

    void SetScores(int blue, int red);
    void SetScores(int blue, int red, int green);
    void SetScores(int blue, int red, int green, int yellow);
    // The scores of the mode's colours (Standard2Player, StandardBot: two; three; four); other modes: unchanged.
    void SetForMode(GameMode gameMode, const std::function<int(PlayerColor)>& scoreOf);
};

class GameHistoryGameScores final : public InfiniteScroll::InfiniteScrollItem {
public:
    Engine::Ref<Engine::Ui::ImageView> Thumbnail, ThumbnailAccent;
    Engine::Ref<Engine::Ui::TextView> GameTitle;
    Engine::Ref<GameHistoryScores> Scores;
    Engine::Ref<Engine::Ui::Button> ResetButton;
    std::function<void(GameHistoryGameScores&, int)> OnItemSetIndex;
    std::function<void(GameHistoryGameScores&)> OnResetRequested;
    const GameData* Game = nullptr;

    void SetGame(const GameData* game, GameMode gameMode);
    void UpdateScores(const GameData* game, GameMode gameMode);
    void SetItemIndex(int index) override;

protected:
    void OnCreate() override;
};

class GameHistoryDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::Popup> Popup;
    Engine::Ref<GameHistoryScores> TotalScores;
    Engine::Ref<Engine::Ui::Button> ResetAllButton;
    Engine::Ref<InfiniteScroll::InfiniteScrollList> GamesList;
    Engine::Ref<Engine::Ui::Button> CloseButton, DoneButton;
    Engine::Ref<Engine::Ui::TextView> EmptyText;
    // Scaled down to fit a short screen.
    Engine::Ref<Engine::Node> Card;

    void Show(GameMode gameMode);
    // Stops taking input, fades out over 0.3 s and goes.
    void Hide();
    void UpdateScores();
    void UpdateTotalScores();
    void UpdateGameScores();
    void SetGameListItem(GameHistoryGameScores& row, int index);
    const std::vector<std::string>& PlayedGameIds() const { return playedGamesIds_; }

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    GameMode gameMode_ = GameMode::Standard2Player;
    std::vector<std::string> playedGamesIds_;
};

} // namespace Zintworks::Duomino::GameScoreCounter

namespace Zintworks::Duomino::Match {
// The home screen's score bar, under `parent`; returns its component.
GameScoreCounter::GameScoreCounterBar& BuildGameScoreCounterBar(Engine::Node& parent);
// The history dialog's template (AppConfig::GameHistoryDialogTemplate).
Engine::Node& BuildGameHistoryDialog(Engine::Node& parent);
} // namespace Zintworks::Duomino::Match
