#pragma once
// Golf: a mini-golf hole in 3D for two to four players on one phone, no bot and no leagues. Each player owns a ball
// of their colour and they shoot in turn; each shot is a stroke, and strokes are the score on the bars. The match
// ends once nobody still on the course has fewer strokes than a holed ball: one holed ball wins, several tie.
//
// What each file holds: GolfCourseKit (the pieces of a course), GolfCourses and one file per course, GolfBall (the
// ball and the hole), GolfRules (the rules as plain values), GolfPlay (camera, aim, scenery, message), this header
// (the level controller, the game controller and the entry), GolfScene.cpp (the scene), GolfGame.cpp (the
// description), GolfConfig (remote tuning and the saved course).

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/Golf/GolfBall.hpp"
#include "App/Games/Golf/GolfConfig.hpp"
#include "App/Games/Golf/GolfCourses.hpp"
#include "App/Games/Golf/GolfPlay.hpp"
#include "App/Match/PlayerBars.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/Light.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace Zintworks::Duomino::Golf {

// The game's description: id "GOLF", its scene, two to four players, no bot, no leagues.
GameData Describe();
void BuildScene(Engine::Node& root, bool leagues);

// The world's layer: what the golf camera draws.
inline constexpr int WorldLayer = 2;

// The course in play: loads it, puts the balls in play, runs a turn's camera flight, the shot, the reset and the
// hole, and frames the ball while it rolls.
class GolfLevelController final : public Engine::Component {
public:
    enum class State { None = 0, ShotInProgress = 1 };

    Engine::Ref<GolfCamera> Camera;
    Engine::Ref<GolfInput> Input;
    Engine::Ref<GolfAimArrow> AimArrow;
    Engine::Ref<Engine::DirectionalLight> Sun;
    // The camera that clears to the sky.
    Engine::Ref<Engine::Camera> SkyCamera;
    GolfConfig Config = GolfConfig::GetDefault();

    std::function<void()> OnShotStarted, OnShotCompleted, OnBallHoled;

    void LoadLevel(const GolfCourse& course);
    GolfLevel* CurrentLevel() const { return level_.Get(); }
    GolfHole* Hole() const;
    State CurrentState() const { return state_; }
    const std::vector<Engine::Ref<GolfBall>>& Balls() const { return balls_; }
    GolfBall* CurrentBall() const { return current_.Get(); }
    GolfBall* FindBall(PlayerColor colour) const;

    void InitBalls(const std::vector<PlayerColor>& colours);
    void SetTurn(PlayerColor colour);
    void OnShoot(Engine::Vec3 direction, float strength);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void BallStopped(GolfBall& ball);
    void ResetBall(GolfBall& ball);
    void BallInHole(GolfBall& ball);
    bool IsCurrentInShot(const GolfBall& ball) const;

    Engine::Ref<GolfLevel> level_;
    State state_ = State::None;
    std::vector<Engine::Ref<GolfBall>> balls_;
    Engine::Ref<GolfBall> current_;
    Engine::Vec3 ballPositionBeforeShot_{0};
    int turnCount_ = 0;
    Engine::Vec3 cameraVelocity_{0};
    float shotSeconds_ = 0;
    Engine::Ref<Engine::Timeline> turnFlight_;
};

// One match: strokes on the bars, the turn order round a holed ball, the messages and the end.
class GolfGameController final : public Engine::Component {
public:
    Engine::Ref<PlayerBars> Bars;
    Engine::Ref<GolfLevelController> Level;
    Engine::Ref<GolfMessage> Message;
    // Whether the match runs (the pause stops the turn's waits with the rest).
    std::function<bool()> Running;
    std::function<void(PlayerColor winner)> OnGameOver;
    int PlayerCount = 2;

    // Chooses the course (the saved choice, else the first matches' order, else at random) and loads it.
    void ChooseCourse(const std::string& stored, int gameStarts);
    void StartGame();
    std::vector<GolfSeat> Seats() const;
    bool Over() const { return over_; }
    // The match's pictures and sounds, held while the match is open.
    void KeepAssets(Engine::Assets::SetHandle assets) { assets_ = std::move(assets); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnTurnStart(PlayerColor colour);
    void ShotStarted();
    void ShotCompleted();
    void BallHoled();
    void NextTurn();

    bool started_ = false, over_ = false;
    std::optional<ZintTools::ListenerId> turnListener_;
    Engine::Assets::SetHandle assets_;
};

// For working on a course, outside any match: loads it with the Blue ball alone and gives Blue a new turn after
// every shot (after a hole-out, on the course loaded afresh).
class GolfTestController final : public Engine::Component {
public:
    Engine::Ref<GolfLevelController> Level;
    // The course's id; the first course when no course has it.
    std::string Course;
    int Shots() const { return shots_; }

protected:
    void OnStart() override;

private:
    void Load();
    int shots_ = 0;
};

// The entry: hands the controller its match.
class Golf final : public GameEntry {
public:
    Engine::Ref<GolfGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::Golf
