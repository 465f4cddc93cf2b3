#pragma once
// One air hockey match: Blue plays from the bottom half and Red (or the bot) from the top, each paddle following its
// player's finger while the match runs. A puck in a goal scores for the other player: the goal's banner pops, the
// camera shakes, points fly to the scorer's bar, and 1.5 s later the puck is put back, at rest, on the side that
// conceded; the first to ScoreToWin wins and OnGameOver hears the winner. While a goal is handled (PlayerScored) no
// other goal counts and the bot defends. The seats' bars fade as the puck passes under them.
//
// The scene's entry sets OnGameOver and the bot's difficulty when it is created and calls StartGame when the match
// starts. Main thread.

#include "App/Games/AirHockey/AirHockeyConfig.hpp"
#include "App/Games/AirHockey/AirHockeyPieces.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Match/PlayerBars.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Routine.hpp"

#include <functional>

namespace Zintworks::Duomino::AirHockey {

class AirHockeyBot;

class AirHockeyGameController final : public Engine::Component {
public:
    static constexpr float PutBackSeconds = 1.5f;
    static constexpr float BarFadeDistance = 2.5f;

    Engine::Ref<Duomino::PlayerBars> PlayerBars;
    Engine::Ref<AirHockeyPaddle> BluePaddle, RedPaddle;
    Engine::Ref<AirHockeyInputButton> BlueInputButton, RedInputButton;
    Engine::Ref<AirHockeyPuck> Puck;
    Engine::Vec2 PuckBlueStartPoint{0}, PuckRedStartPoint{0};
    Engine::Ref<AirHockeyGoal> RedGoal, BlueGoal;
    Engine::Ref<AirHockeyBot> Bot;
    Engine::Ref<Duomino::PointParticles> PointParticles;
    Engine::Ref<Engine::Node> BlueGoalText, RedGoalText; // the banners of a goal by Blue, by Red
    Engine::Ref<Engine::Node> CameraNode;                // shaken by a goal
    bool IsBotMode = false;
    // The match the scene was handed: the paddles follow the fingers while it is Started.
    MatchSetup Match;
    // The table's pictures and sounds, held for as long as the match stands.
    Engine::Assets::SetHandle Art;

    int ScoreToWin = 5;
    std::function<void(PlayerColor winner)> OnGameOver;
    bool PlayerScored = false;
    float BotDifficulty = 0;

    void StartGame();
    void SetBotDifficulty(float botDifficulty) { BotDifficulty = botDifficulty; }
    void OnBlueUpdatePosition(Engine::Vec3 position);
    void OnRedUpdatePosition(Engine::Vec3 position);
    void OnPuckGoalEntered(PlayerColor goalColor);
    void ShowGoalText(Engine::Node& text);
    // Fades a bar as the puck comes within BarFadeDistance of it: opacity (d / 2.5)², full beyond.
    void UpdatePlayerBarAlpha(PlayerBar& playerBar);
    PlayerBarsScores* Scores() const { return PlayerBars ? &PlayerBars->Scores : nullptr; }
    // The match's score, which the bars show.
    const AirHockeyScore& Score() const { return score_; }

    // The bar's opacity for a puck `distance` units away.
    static float BarAlpha(float distance);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    bool IsPlaying() const;
    Engine::Routine PutPuckBack(PlayerColor scorer);
    AirHockeyConfig config_;
    AirHockeyScore score_;
};

} // namespace Zintworks::Duomino::AirHockey
