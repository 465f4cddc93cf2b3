#pragma once
// One car race: the map and its two cars, each car's progress along the road, the rubber band between leader and
// follower, the joysticks (any push is full throttle toward the stick's direction) with their tutorial hands, the
// steering limit against the road, the wrong-way turn-around and the lap win. In the bot modes the red car is the
// bot's: it follows a path sampled along the road, smoothed and noised by its level.
//
//     controller.LoadMap(*CarRaceConfig::FindMapById("ICE"), blueSpec, redSpec);
//     controller.SetBotDifficulty(CarRaceBotDifficulty::MEDIUM);
//     controller.OnGameOver = [](PlayerColor winner) { ... };   // raised when a car completes its last lap
//     controller.StartGame();                                   // on Game::OnGameStarted
//
// The controller's frame work runs in every state once a map is loaded; cars only drive while the match runs. Main
// thread.

#include "App/Games/CarRace/CarRaceRoad.hpp"
#include "App/Games/Parts/ZoomCamera.hpp"
#include "App/UI/Input/Joystick.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"

#include <functional>
#include <map>
#include <vector>

namespace Zintworks::Duomino::CarRace {

class CarRaceBot final : public Engine::Component {
public:
    static constexpr float ReachDistance = 0.75f;
    static constexpr float PathSpacing = 0.5f;

    void Init(const CarRaceBotDifficulty& difficulty, CarRaceRoad& road, CarRaceCar& car);
    // The path as built, for tests.
    const std::vector<Engine::Vec2>& Points() const { return points_; }
    int CurrentPointIndex() const { return currentPointIndex_; }
    // One frame of steering.
    void Steer();

    // The path over road samples: smoothed in two passes when asked, then each point moved by up to `noise`.
    static std::vector<Engine::Vec2> BuildPath(std::vector<Engine::Vec2> samples, bool refine, float noise,
                                               Engine::Random& random);

protected:
    void OnFrame() override { Steer(); }

private:
    const CarRaceBotDifficulty* difficulty_ = nullptr;
    Engine::Ref<CarRaceRoad> road_;
    Engine::Ref<CarRaceCar> car_;
    std::vector<Engine::Vec2> points_;
    int currentPointIndex_ = 0;
};

// A joystick widget bound to one human car.
class CarRaceJoystick final : public Engine::Component {
public:
    Engine::Ref<Joysticks::Joystick> Joystick;
    Engine::Ref<CarRaceCar> Car;

    void Init(Joysticks::Joystick& joystick, CarRaceCar& car);
    // Pushed: steer toward the stick at full throttle; released: straight on, coasting.
    void UpdateSteering();
};

class CarRaceGameController final : public Engine::Component {
public:
    static constexpr float ProgressWindow = 0.05f;
    static constexpr float TutorialUntil = 0.03f;

    int LapsToWin = 1;
    Engine::Ref<Engine::Node> MapParent;
    Engine::Ref<CarRaceBot> Bot;
    Engine::Ref<Engine::Node> JoysticksParent;
    Engine::Ref<ZoomCamera> CameraController;
    Engine::Ref<Engine::Camera> Camera;
    std::function<void(PlayerColor winner)> OnGameOver;
    // Whether the red car is the bot's (the bot modes and leagues).
    bool IsBotMode = false;
    // The match the scene was handed (its mode, state and analytics events), handed on to the cars.
    MatchSetup Match;
    // Handed to the cars: whether they drive (the match's state when unset).
    std::function<bool()> IsMatchRunning;
    // The race's art, loaded with the scene and let go with it.
    Engine::Assets::SetHandle Art;

    Engine::Ref<CarRaceMap> Map;
    Engine::Ref<CarRaceRoad> Road;
    std::vector<Engine::Ref<CarRaceCar>> Cars;

    void LoadMap(const MapSpec& map, const CarSpec& blueCar, const CarSpec& redCar);
    // An id that names no map loads nothing.
    void LoadMap(std::string_view mapId, const CarSpec& blueCar, const CarSpec& redCar);
    void SetBotDifficulty(const CarRaceBotDifficulty& difficulty) { botDifficulty_ = &difficulty; }
    const CarRaceBotDifficulty& BotDifficulty() const { return *botDifficulty_; }
    void StartGame();

    float Progress(PlayerColor color) const;
    CarRaceCar* FindCar(PlayerColor color) const;
    const std::vector<Engine::Ref<CarRaceJoystick>>& Joysticks() const { return joysticks_; }

    // The per-frame work, also run by tests frame by frame.
    void UpdateRace();
    void OnOppositeDirectionDetected(CarRaceLapTracker& lapTracker, Engine::Vec2 forwardDirection);
    void OnLapCompleted(CarRaceLapTracker& lapTracker);

protected:
    void OnFrame() override { UpdateRace(); }

private:
    const CarRaceBotDifficulty* botDifficulty_ = &CarRaceBotDifficulty::MEDIUM;
    std::map<PlayerColor, float> carZTMap_;
    float roadLength_ = 0;
    std::vector<Engine::Ref<CarRaceJoystick>> joysticks_;
    bool over_ = false;
};

} // namespace Zintworks::Duomino::CarRace
