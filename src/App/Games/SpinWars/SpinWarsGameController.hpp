#pragma once
// One match of spin wars. On creation it draws the arena, seats the tops of the mode at its start positions (the
// bot, in a bot mode, is always the second top), shapes the meteor's shadow after the arena and holds the physics
// until the start. Once started, each frame it steers the tops (the players' joysticks, the bot chasing the human)
// and each physics step it pushes them: the steering, the fixed spin, and an extra shove for every new contact
// between two tops. A top that leaves the arena loses a life; when one player is left with lives, the match ends
// after a short buffer with that player the winner (a draw if the survivor also fell in the buffer). From 15 s on a
// meteor strikes the arena every 5 s and throws nearby tops outward.

#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/SpinWars/SpinWarsArena.hpp"
#include "App/Games/SpinWars/SpinWarsEffects.hpp"
#include "App/Games/SpinWars/SpinWarsMeteor.hpp"
#include "App/Games/SpinWars/SpinWarsPlayer.hpp"
#include "App/Games/SpinWars/SpinWarsSounds.hpp"
#include "App/Match/PlayerBars.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <vector>

namespace Zintworks::Duomino::SpinWars {

// One seat's lives, the match's score, as the bars show it.
struct SpinWarsStanding {
    PlayerColor Player = PlayerColor::None;
    int Lives = 0;
};

// The win rule as plain values: the seats with lives left play on; when a fall leaves one such seat the match is
// decided (the controller ends it after its buffer), and at the end that seat wins, or it is a draw when the last
// ones fell together.
struct SpinWarsRules {
    static int Remaining(const std::vector<SpinWarsStanding>& standings);
    // The one seat with lives left; PlayerColor::None when none or several have.
    static PlayerColor Winner(const std::vector<SpinWarsStanding>& standings);
};

class SpinWarsGameController final : public Engine::Component {
public:
    static constexpr int START_LIVES = SpinWarsPlayer::START_LIVES;
    static constexpr float FALL_DURATION = SpinWarsPlayer::FALL_DURATION;
    static constexpr float METEOR_START_DELAY = 15;

    Engine::Ref<Duomino::PlayerBars> PlayerBars;
    std::vector<Engine::Ref<Joysticks::Joystick>> AllJoysticks;
    Engine::Ref<SpinWars::SpinWarsSounds> SpinWarsSounds;
    std::vector<Engine::Ref<SpinWarsArena>> Arenas;
    std::vector<Engine::Ref<SpinWarsPlayer>> AllPlayers;
    Engine::Ref<SpinWarsMeteor> Meteor;
    Engine::Ref<Engine::Node> HitParticlesParent;
    std::function<SpinWarsBurst&(Engine::Node& parent)> HitParticlesPrefab;
    // The pops go under this UI node (the match's HUD), where the score icons are.
    Engine::Ref<Engine::Node> LifeLostAnimParent;
    std::function<SpinWarsLifeLostAnim&(Engine::Node& parent)> LifeLostAnimPrefab;

    float EndGameBufferDuration = 1.5f;
    float PlayerMoveForceMultiplier = 9;
    float PlayerMoveLerpSpeed = 5;
    float PlayerRotateSpeed = 900;
    float PlayerCollisionBaseForceMagnitude = 360;
    float PlayerCollisionAddForceMultiplier = 45;
    float MeteorHitMaxDistance = 2.6f;
    float MeteorHitMaxFocreMagnitude = 1100;
    float BotTargetOffsetMin = 2.4f, BotTargetOffsetMax = 0.25f;
    float BotMoveForceMultiplierMin = 5.5f, BotMoveForceMultiplierMax = 9;
    float BotMoveLerpSpeedMin = 1.6f, BotMoveLerpSpeedMax = 6;
    // The bot's strength, 0 to 1.
    float BotDifficulty = 0;

    // The winner, None for a draw.
    std::function<void(PlayerColor)> OnGameOver;

    // Set before creation to fix the arena (tests); otherwise it is drawn at random.
    int ArenaIndexOverride = -1;
    // The match the scene was handed (its state), and the mode it is seated for.
    MatchSetup Match;
    GameMode Mode = GameMode::Standard2Player;

    float BotTargetOffset() const { return Lerp01(BotTargetOffsetMin, BotTargetOffsetMax); }
    float BotMoveForceMultiplier() const { return Lerp01(BotMoveForceMultiplierMin, BotMoveForceMultiplierMax); }
    float BotMoveLerpSpeed() const { return Lerp01(BotMoveLerpSpeedMin, BotMoveLerpSpeedMax); }
    PlayerBarsScores* Scores() const { return PlayerBars ? &PlayerBars->Scores : nullptr; }

    // Hard 1, Medium 0.5, anything else 0.
    void SetBotDifficulty(Duomino::BotDifficulty difficulty);
    // A leagues difficulty id: id / 10, clamped to 0..1.
    void SetBotDifficulty(int difficultyId);
    void StartGame();
    void PausePhysics();
    void ResumePhysics();
    int GetRemainingPlayerCount() const;
    std::vector<SpinWarsStanding> Standings() const;

    void OnPlayerCollision(PlayerCollisionInfo info);
    void OnPlayerLifeLost(SpinWarsPlayer& player);
    void OnMeteorHit(Engine::Vec3 point);
    void OnEndGame();
    void SpawnHitParticles(Engine::Vec3 point);
    void DespawnHitParticles(SpinWarsBurst& effect);

    SpinWarsArena* CurrentArena() const { return arena_.Get(); }
    const std::vector<Engine::Ref<SpinWarsPlayer>>& Players() const { return players_; }
    const std::vector<PlayerCollisionInfo>& PendingCollisions() const { return playerCollisions_; }
    int HitParticlesPoolCount() const { return hitParticlePoolCount_; }
    const std::vector<Engine::Ref<SpinWarsBurst>>& HitParticlesPool() const { return hitParticlesPool_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    float Lerp01(float min, float max) const;
    bool MatchStarted() const { return Match.Started(); }

    Engine::Ref<SpinWarsArena> arena_;
    std::vector<Engine::Ref<SpinWarsPlayer>> players_;
    std::vector<PlayerCollisionInfo> playerCollisions_;
    int hitParticlePoolCount_ = 10;
    std::vector<Engine::Ref<SpinWarsBurst>> hitParticlesPool_;
    int meteorListener_ = 0;
};

} // namespace Zintworks::Duomino::SpinWars
