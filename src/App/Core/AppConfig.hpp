#pragma once
// The app's settings: the registered games and special home entries, the players' colours, which seat the user and
// the bot take, and the look of the seven leagues. Games are registered by the catalog before start-up (the shell
// names no game); a registered description lives for the process, so pointers to it stay valid. The shared dialog
// templates and sounds join this class with the screens. Main thread.

#include "App/Core/GameData.hpp"
#include "App/Core/NodeTemplate.hpp"
#include "Engine/Core/Math.hpp"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino {

// The look of one league, indexed by league index (0 wooden to 6 diamond). Pictures are sprite names.
struct LeagueData {
    NodeTemplate ScreenTemplate;
    std::string GameHomePanelBackground;
    std::string Background;
    std::string Logo;
    std::string LogoClear;
    std::string BadgeSprite;
    std::string RibbonSprite;
    std::string GameThumbBanner;
};

class AppConfig {
public:
    static AppConfig& Instance();

    std::deque<GameData> Games; // in registration order, which is the catalog's
    std::deque<SpecialGameModeData> SpecialGameModes;

    Engine::Color BlueColor = Engine::Color::Hex("#2F8CFF");
    Engine::Color RedColor = Engine::Color::Hex("#FF4D5E");
    Engine::Color GreenColor = Engine::Color::Hex("#2FC56F");
    Engine::Color YellowColor = Engine::Color::Hex("#FFC22E");
    PlayerColor UserPlayerColor = PlayerColor::Blue;
    PlayerColor BotPlayerColor = PlayerColor::Red;

    std::vector<LeagueData> LeagueScreenTemplates; // seven entries once the league screens are there

    // The shared dialogs and screens. Each is filled by the feature that builds it, when that feature installs, and
    // names the component at its root; the code that opens one creates it under the dialog parent of the scene's
    // SceneContext (or the match's canvas) and calls Show on that component. Empty until its feature is installed.
    NodeTemplate PauseDialogTemplate;
    NodeTemplate GameOverDialogTemplate;
    NodeTemplate BotDifficultyDialogTemplate;
    NodeTemplate GameCountdownTemplate;
    NodeTemplate AvatarDialogTemplate;
    NodeTemplate SettingsDialogTemplate;
    NodeTemplate LoadingDialogTemplate;
    NodeTemplate HowToPlayDialogTemplate;
    NodeTemplate WhatsNewDialogTemplate;
    NodeTemplate RateUsDialogTemplate;
    NodeTemplate ItemMachineDialogTemplate;
    NodeTemplate GameHistoryDialogTemplate;
    NodeTemplate RandomGameDialogTemplate;
    NodeTemplate GetItemWithAdsDialogTemplate;
    NodeTemplate StoreScreenTemplate;
    NodeTemplate NotEnoughCoinsDialogTemplate;
    NodeTemplate PurchaseCompletedDialogTemplate;
    NodeTemplate UnlockGameDialogTemplate;
    NodeTemplate LeaguesPreGameDialogTemplate;
    NodeTemplate LeaguesGameOverDialogTemplate;
    NodeTemplate LeaguesRankUpDialogTemplate;
    NodeTemplate WinnerParticlesTemplate;
    NodeTemplate ArcadeTournamentQuitDialogTemplate;

    // The shared sound clips, by asset name (Assets::Sound).
    std::string ClickSound = "Click";
    std::string GameStartSound = "GameStart";
    std::string TapSound1 = "Tap1";
    std::string TapSound2 = "Tap2";
    std::string StandardGameOverSound = "StandardGameOver";
    std::string StandardGameOverDialogSound = "StandardGameOverDialog";
    std::string CountdownTickSound = "CountdownTick";
    std::string CollectCoinsSound1 = "CollectCoins1";
    std::string CollectCoinsSound2 = "CollectCoins2";
    std::string CollectStarsSound = "CollectStars";
    std::string LeaguesWinSound = "LeaguesWin";
    std::string LeaguesDrawSound = "LeaguesDraw";
    std::string LeaguesLossSound = "LeaguesLoss";
    std::string PositiveFeedbackSound = "PositiveFeedback";
    std::string NegativeFeedbackSound = "NegativeFeedback";
    std::string FlipCardSound = "FlipCard";
    std::string SwooshSound1 = "Swoosh1";
    std::string SlapSound1 = "Slap1";
    std::string FlappyJumpSound = "FlappyJump";
    std::string FlappyPassPipeSound = "FlappyPassPipe";
    std::string EarthPunch = "EarthPunch";
    std::string SpikesHit1 = "SpikesHit1";
    std::string SpikesHit2 = "SpikesHit2";
    std::string SpikesHitPlayer = "SpikesHitPlayer";
    std::string SpikesSpawnSound = "SpikesSpawn";
    std::string LaserQuickSound = "LaserQuick";
    std::string BombardmentExplosionSound = "BombardmentExplosion";
    std::string BombardmentTickSound = "BombardmentTick";
    std::string DieLastCharacterDieSound = "DieLastCharacterDie";
    std::string PoofSound = "Poof";
    std::string TurnSwitch = "TurnSwitch";
    std::string DailySpinSound = "DailySpin";
    std::string ArcadePoint = "ArcadePoint";
    std::string ArcadeBell = "ArcadeBell";
    std::string SmallExplosionSound = "SmallExplosion";
    std::string GolfBallHitSound = "GolfBallHit";
    std::string GolfBallInHoleSound = "GolfBallInHole";
    std::string CrackSound = "Crack";
    std::string BounceSound1 = "Bounce1";
    std::string BounceSound2 = "Bounce2";
    // The fire icon of the home categories (sprite name).
    std::string CategoryIconFire = "CategoryFire";

    // Adds a game and registers its scenes under its scene names. A description without an id, or with the id of a
    // game already registered, is refused (logged) and gives none; an id outside the collection's list is logged
    // and accepted.
    static const GameData* RegisterGame(GameData gameData);
    static const SpecialGameModeData* RegisterSpecialGameMode(SpecialGameModeData data);

    // The colour of a seat; magenta for None or any other value, so a mistake shows on screen.
    Engine::Color GetColor(PlayerColor playerColor) const;
    // The registered game with that id (exact comparison), or none: an id without a built game finds nothing.
    const GameData* FindGameData(std::string_view gameId) const;
    const SpecialGameModeData* FindSpecialGameModeData(std::string_view specialGameModeId) const;
    // The league look at that index, or none when it is not there.
    const LeagueData* FindLeagueData(int leagueIndex) const;
};

} // namespace Zintworks::Duomino
