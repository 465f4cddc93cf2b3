#pragma once
// The blob shooter on the match shell: the description the catalog registers, the scene, and its entry.
//
// The scene is the match skeleton with the arena in the world (the map, the tanks, the pickup and the effects), one
// joystick per seat under the HUD, and the controller. When the entry is handed its match it routes the match's
// start to the controller, the controller's end to the match, and sets the bot's level.
#include "App/Core/CustomizationData.hpp"
#include "App/Core/GameData.hpp"
#include "App/Games/BlobShooter/BlobShooterGameController.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino::BlobShooter {

// Id "BLOB_SHOOTER": its scenes, modes (two to four players and the bot), slides, remote defaults and leagues
// difficulty document.
GameData Describe();

// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The templates of the match: a tank, the weapon of each type, the projectile of each type, a damage text and a
// bomb crosshair.
BlobShooterPlayer& BuildTank(Engine::Node& parent);
BlobShooterWeapon& BuildWeapon(Engine::Node& parent, BlobShooterWeaponType type);
BlobShooterProjectile& BuildProjectile(Engine::Node& parent, BlobShooterWeaponType type);
Engine::TextRenderer& BuildFloatingText(Engine::Node& parent);
Engine::SpriteRenderer& BuildCrosshair(Engine::Node& parent);
// The controller with every template set, under `parent` (the world), the effects beside it.
BlobShooterGameController& BuildController(Engine::Node& parent);

// The bot's level of the standard bot mode: Easy 0, Medium 0.5, Hard 1.
float DifficultyOf(BotDifficulty difficulty);
// The bot's level of a leagues match: the difficulty id (0 to 10) over 10, clamped.
float LeaguesDifficultyOf(int difficultyId);

// The weapon option: the id of its customization, and its button and dialog (the shared skin picker, one selector
// per colour, each with a tank of that colour carrying the weapon).
inline constexpr const char* WEAPON_CUSTOMIZATION_ID = "BLOB_SHOOTER_WEAPON";
CustomizationData WeaponChoices();

// The step before every match: the weapon dialog opens, and the match starts whenever it closes, whichever way.
struct BlobShooterGameStarter {
    static void StartGame(std::function<void()> startGameCallback, GameMode gameMode);
};

// The entry of both scenes.
class BlobShooter final : public GameEntry {
public:
    Engine::Ref<BlobShooterGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

// Frames the tanks on the match camera until the shared zoom camera takes over; shakes it on kills and blasts.
class BlobShooterCameraShake final : public Engine::Component {
public:
    void Shake(float seconds, float strength);
};

} // namespace Zintworks::Duomino::BlobShooter
