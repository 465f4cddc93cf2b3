#pragma once
// The players' bars at the screen's edges: each seat's colour and pips, a turn indicator that slides out from the
// bar's outer side, an optional score with a target, and, against the bot, the bot's bar with its face (bot mode) or
// the opponent's avatar (leagues). PlayerBars holds the five bars and decides which are in play for the mode;
// PlayerBarsTurns keeps whose turn it is and PlayerBarsScores the scores (the rules are PlayerTurns and PlayerScores
// of the core). Games call SetPlayerCount when their match starts, then drive turns and scores here and end the
// match through Game::Win. Main thread.

#include "App/Core/PlayerTurns.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Particles.hpp"
#include "Engine/Ui/TextView.hpp"

#include <array>
#include <functional>
#include <vector>

namespace Zintworks::Duomino {

class PlayerBars;

class PlayerBar final : public Engine::Component {
public:
    Duomino::PlayerColor PlayerColor = Duomino::PlayerColor::None;
    Engine::Ref<Engine::Node> TurnIndicator;
    Engine::Ref<Engine::Node> Icon; // shown until score keeping starts
    Engine::Ref<Engine::Node> ScoreCounter;
    Engine::Ref<Engine::Ui::TextView> ScoreText;
    Engine::Ref<Engine::Ui::ImageView> ScoreIcon;
    Engine::Ref<Engine::Ui::Particles> WinnerParticles;
    // Which side the indicator hides on: a bar on the left hides it to the left.
    bool OnLeft = true;

    void ShowTurnIndicator();
    void HideTurnIndicator();
    void DisableTurnIndicator();
    Engine::Vec3 GetTurnIndicatorHiddenPosition() const;
    void PlayWinnerParticles();
};

class PlayerBarsTurns {
public:
    ZintTools::SafeEvent<PlayerColor>& OnTurnStart() { return turns_.OnTurnStart; }
    ZintTools::SafeEvent<PlayerColor>& OnTurnEnd() { return turns_.OnTurnEnd; }

    int CurrentTurnIndex() const { return turns_.CurrentTurnIndex(); }
    // None before the first turn, or when the turn index lies past the bars (after the last was kicked).
    PlayerColor Current() const { return turns_.Current(); }
    bool IsBotTurn() const { return turns_.IsBotTurn(); }
    void SetTurn(int playerIndex);
    void NextTurn();
    void Randomize();
    // The bar in play at that position; none outside the bars.
    PlayerBar* GetPlayerBar(int playerIndex) const;
    // Indicators stay hidden for the rest of the match; the shown ones slide out.
    void DisableTurnIndicators();

private:
    friend class PlayerBars;
    void Attach(PlayerBars& bars);
    PlayerBars* bars_ = nullptr;
    PlayerTurns turns_;
    bool indicatorsEnabled_ = true;
    int endingIndex_ = -1; // the turn that SetTurn is ending
};

class PlayerBarsScores {
public:
    using Entry = PlayerScores::Entry;

    // Starts score keeping: every bar in play shows its score at 0 instead of its icon.
    void ShowScores();
    void ShowScoreIcons(const Engine::Ui::Picture& picture);
    void SetTargetScoresEnabled(bool targetScoresEnabled, int defaultTargetScore);
    void SetScore(PlayerColor playerColor, int score, bool updateLabel = true);
    void AddScore(PlayerColor playerColor, int score, bool updateLabel = true);
    int GetScore(PlayerColor playerColor) const { return scores_.GetScore(playerColor); }
    const Entry* GetEntry(PlayerColor playerColor) const { return scores_.GetEntry(playerColor); }
    const std::vector<Entry>& Entries() const { return scores_.Entries(); }
    // Rewrites the colour's label; a colour without a bar in play (kicked) is skipped.
    void UpdateLabel(PlayerColor playerColor);
    PlayerColor GetWinner() { return scores_.GetWinner(); }
    bool HasSingleWinner() { return scores_.HasSingleWinner(); }
    PlayerColor GetWinnerByLowestScore() { return scores_.GetWinnerByLowestScore(); }

private:
    friend class PlayerBars;
    PlayerBars* bars_ = nullptr;
    PlayerScores scores_;
};

class PlayerBars final : public Engine::Component {
public:
    Engine::Ref<PlayerBar> BluePlayerBar, RedPlayerBar, GreenPlayerBar, YellowPlayerBar, BotPlayerBar;
    PlayerBarsTurns Turns;
    PlayerBarsScores Scores;
    // The sprite that games with lives pass to ShowScoreIcons.
    Engine::Ui::Picture HeartScoreIcon = "IconHeart";

    // The five bars, Blue, Yellow, Red, Green, Bot; those in play, in that order.
    const std::array<PlayerBar*, 5>& All() const { return all_; }
    const std::vector<PlayerBar*>& Active() const { return active_; }

    // Shows Blue, Red unless against the bot, Green from three players, Yellow from four, the bot's bar against the
    // bot; the shown bars are the turn order.
    void SetPlayerCount(int playerCount, bool isBotMode);
    // SetPlayerCount for the current match's mode.
    void SetPlayersForMode(GameMode gameMode);
    PlayerBar* Get(PlayerColor playerColor) const;
    // Hides the last bar in play of that colour and takes it out of the turn order; the turn index stays.
    PlayerBar* KickPlayer(PlayerColor playerColor);
    // With exactly two bars in play, the other one; none (logged) otherwise.
    PlayerBar* GetOtherPlayerBar(PlayerColor playerColor) const;

protected:
    void OnCreate() override;

private:
    friend class PlayerBarsTurns;
    friend class PlayerBarsScores;
    std::array<PlayerBar*, 5> all_{};
    std::vector<PlayerBar*> active_;
};

// One burst of a point's particles, drawn to a target (a score counter) and handed back when its last one lands.
class PointParticle final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Particles> Effect;

    void Show(Engine::Node& target, std::function<void()> onCompleted);
};

// Flies a burst from where a point was scored to what counts it, reusing finished bursts.
class PointParticles final : public Engine::Component {
public:
    // Makes one burst under the given parent; the default is a spray of stars in the seat colours' light.
    std::function<PointParticle&(Engine::Node& parent)> ParticleTemplate;

    void Show(Engine::Vec3 origin, Engine::Node& target);
    int PoolSize() const { return static_cast<int>(pool_.size()); }

private:
    std::vector<Engine::Ref<PointParticle>> pool_;
};

// Fills the bot's bar when its scene starts: in bot mode the name "Bot" and the robot face at the chosen difficulty,
// the opponent's avatar (named by the leagues driver) otherwise. A game whose bot has no levels turns ShowsLevel
// off: its bar then shows the plain face, whatever difficulty was saved.
class BotPlayerBar final : public Engine::Component {
public:
    bool ShowsLevel = true;
    Engine::Ref<Engine::Node> Bot;            // the robot face
    Engine::Ref<Engine::Ui::ImageView> Face;  // its mood picture
    Engine::Ref<Engine::Node> OpponentAvatar; // where the avatar picture is built
    Engine::Ref<Engine::Ui::TextView> TurnText;
    Engine::Ref<Engine::Ui::TextView> NameText;

    // A leagues name on two lines, split before its last word ("Peachy\nToucan"), so that it fits the bar.
    static std::string NameLines(const std::string& username);

protected:
    void OnStart() override;

private:
    void ShowOpponent(const std::string& username);
};

} // namespace Zintworks::Duomino
