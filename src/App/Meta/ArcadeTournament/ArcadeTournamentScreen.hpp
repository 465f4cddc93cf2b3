#pragma once
// The arcade tournament on screen: the entry dialog (price, then the number of players), the tournament scene with
// its staircase (each player's square climbs one step per win, up to the crown), the arcade machine that rolls the
// next game and counts down, the crowning with its prize, and the quit dialog. The rules they apply are in
// ArcadeTournamentManager; the screen keeps no state of its own and is rebuilt from it whenever the scene opens.
// Positions are canvas units of a 1080 x 1920 board; times are seconds. Main thread.

#include "App/Core/GameData.hpp"
#include "App/Core/GameModes.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Ui/Build.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::ArcadeTournament {

// Registers the tournament's scene, its home entry ("ARCADE_TOURNAMENT") and its screens' entries. Once per process.
void InstallScreens();

// The canvas units a world unit of the menu camera spans (10 world units over 1920).
inline constexpr float UnitsPerWorld = 192;
inline const std::string TOURNAMENT_SCREEN_TWEEN_ID = "TOURNAMENT_SCREEN_TWEEN_ID";

class ArcadeTournamentPlayerSquare final : public Engine::Component {
public:
    PlayerColor Color = PlayerColor::None;
};

// One step of the staircase: the squares standing on it sit evenly on a circle around its anchor.
class ArcadeTournamentStep final : public Engine::Component {
public:
    Engine::Vec2 SquaresAnchor{0, 0}; // in the board's units
    float SquarePositionsRadius = 70;

    void AddPlayer(PlayerColor color) { players_.push_back(color); }
    void ClearPlayers() { players_.clear(); }
    const std::vector<PlayerColor>& Players() const { return players_; }
    // The anchor with fewer than two squares; otherwise the colour's place on the circle, the first to the right.
    Engine::Vec2 GetPlayerSquarePosition(PlayerColor color) const;

private:
    std::vector<PlayerColor> players_;
};

class ArcadeTournamentCompletedDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> Background, TournamentWinnerText, CoinsReward;
    Engine::Ref<Engine::Ui::TextView> WinnerLabel, CoinsRewardText;
    Engine::Ref<Engine::Node> ContinueButton, CoinsBar, CrownedWinnerSlot;
    Engine::Ref<Engine::Ui::TextView> FallbackCoinsLabel; // the balance when no shared coin bar is installed

    Engine::Timeline& ShowCoinsReward(int coinsFrom, int coinsTo);
};

class ArcadeTournamentRandomGameDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> Background;
    Engine::Ref<Engine::Node> ArcadeMachine, SkipGameButton, SkipGamePriceContainer, PlayGameAfterSkipTryButton,
        CoinsBar, NoGamePanel;
    Engine::Ref<Engine::Ui::TextView> TitleText, GameTitle, SkipGamePriceLabel;
    Engine::Ref<Engine::Ui::ImageView> GameThumb, BlackOverlay, TitleBand;
    Engine::Color DarkTitleColor = Engine::Ui::Theme::Ink;
    Engine::Color LightTitleColor = Engine::Ui::Theme::Light;
    // Back on the tournament screen after the players were told that no game can be drawn.
    std::function<void()> OnClosedWithoutGame;

    void Show();
    void UpdateSkipGamePrice();
    void StartSelectedGame();
    void OnSkipClicked();
    const GameData* DrawnGame() const { return drawn_; }

private:
    enum class Phase { Hidden, Entering, Rolling, Countdown, Stopped, Starting };
    void Roll();
    void Countdown();
    void StopSequences();
    void ShowGame(const GameData& game);
    Phase phase_ = Phase::Hidden;
    const GameData* drawn_ = nullptr;
    Engine::Ref<Engine::Tween> sequence_, overlayFade_;
};

class ArcadeTournamentScreen final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> TitleLogo, CloseButton, NextGameButton, Board, CrownParent, CrownedWinnerAnchor,
        MiddleParent, CrownedWinnerSquareParent, WinnerFirstAnchor, WinnerSecondAnchor;
    Engine::Ref<Engine::Ui::TextView> NextGameButtonLabel;
    Engine::Ref<Engine::Ui::Group> Glow;
    Engine::Ref<ArcadeTournamentRandomGameDialog> RandomGameDialog;
    Engine::Ref<ArcadeTournamentCompletedDialog> CompletedDialog;
    std::vector<Engine::Ref<ArcadeTournamentStep>> Steps;
    std::vector<Engine::Ref<ArcadeTournamentPlayerSquare>> AllSquares; // one per colour, Blue, Red, Green, Yellow

    std::vector<PlayerColor> Players;
    std::vector<Engine::Ref<ArcadeTournamentPlayerSquare>> PlayerSquares;

    void ShowUi(bool animate = false);
    void HideUi();
    void UpdatePlayersInSteps(bool includeLastWinner);
    void PlayWinnerAnimation(PlayerColor winner);
    void PlayTournamentStartAnimation();
    void PlayStandardWinnerAnimation(PlayerColor winner);
    void PlayTournamentCompletedAnimation(PlayerColor winner);
    ArcadeTournamentPlayerSquare* GetPlayerSquare(PlayerColor color) const;
    Engine::Timeline& PlayerSquareJumpAnim(ArcadeTournamentPlayerSquare& square, Engine::Vec2 target);
    void OnNextGameButtonClicked();
    void OnCloseButtonClicked();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    ArcadeTournamentStep& StepFor(PlayerColor color, bool includeLastWinner) const;
    ArcadeTournamentManager::AfterMatch after_;
};

} // namespace Zintworks::Duomino::ArcadeTournament
