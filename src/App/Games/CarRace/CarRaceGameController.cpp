/*
 * Runs a car race from map load to win. LoadMap builds the map, collects its cars, resets progress
 * and wires up lap trackers and joysticks; StartGame then hands the bot its car, so it has to come
 * after LoadMap. From there UpdateRace turns car positions into progress along the road, and the
 * rubber band, tutorial hands, steering limit and closeness figure all read that one progress map.
 * Joysticks and the bot drive by writing the car's steering and throttle fields. Lap trackers call
 * back into the controller for wrong-way turns and finished laps.
 */
#include "App/Games/CarRace/CarRaceGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Tween/Tweens.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::CarRace {

using namespace Engine;

// --- Bot ----------------------------------------------------------------------------------------------------------

std::vector<Vec2> CarRaceBot::BuildPath(std::vector<Vec2> points, bool refine, float noise, Random& random) {
    const int count = static_cast<int>(points.size());
    // Each pass sets a point to the middle of its two neighbours, in place, so later offsets
    // already see moved points. The bound leaves the first point and the last two alone: of 6
    // points, 1, 2 and 3 move while 0, 4 and 5 stay. Fewer than 4 points pass through unsmoothed.
    if (refine)
        for (int pass = 0; pass < 2; ++pass)
            for (int offset = 0; offset < 3; ++offset)
                for (int index = offset; index < count - 3; index += 3)
                    points[static_cast<std::size_t>(index + 1)] =
                        (points[static_cast<std::size_t>(index)] + points[static_cast<std::size_t>(index + 2)]) * 0.5f;
    for (Vec2& point : points) {
        // Two named draws fix the order x, then y. As arguments of one call their order would be
        // up to the compiler, and the same seed could give different paths.
        const float x = random.Range(-noise, noise);
        const float y = random.Range(-noise, noise);
        point += Vec2(x, y);
    }
    return points;
}

// The difficulty is kept by address, so it has to outlive the bot's use of it. The car's top speed
// is multiplied in place: a second Init on the same car would apply the multiplier twice.
void CarRaceBot::Init(const CarRaceBotDifficulty& difficulty, CarRaceRoad& road, CarRaceCar& car) {
    difficulty_ = &difficulty;
    road_ = road;
    car_ = car;
    std::vector<Vec2> samples;
    // Samples are taken from the spline's space into world space, because Steer compares them with
    // the car's world position.
    const Node& space = road.SplineContainer ? road.SplineContainer->GetNode() : road.GetNode();
    for (const SplineSamplePoint& sample : road.GetSamplePoints(PathSpacing, road.StartT))
        samples.emplace_back(space.TransformPoint(sample.Position));
    points_ = BuildPath(std::move(samples), difficulty.RefineBotPath, difficulty.BotPathNoise, Random::Shared());
    currentPointIndex_ = 0;
    car.MaxSpeed *= difficulty.MaxSpeedMultiplier;
}

void CarRaceBot::Steer() {
    if (!road_ || !car_ || points_.empty())
        return;
    // The target is read before the index moves on, so the frame that reaches a point still steers
    // at it and the next frame takes the following one. The index wraps at the end, which keeps
    // the bot driving lap after lap.
    const Vec2 target = points_[static_cast<std::size_t>(currentPointIndex_)];
    const Vec2 at = Vec2(car_->GetNode().WorldPosition());
    if (glm::length(target - at) < ReachDistance)
        currentPointIndex_ = (currentPointIndex_ + 1) % static_cast<int>(points_.size());
    const Vec2 d = target - at;
    const float length = glm::length(d);
    // A car exactly on its target has no direction to it; the zero vector avoids a division by
    // zero.
    car_->SteeringDirection = length > 0 ? d / length : Vec2(0);
    car_->AccelerationInput = 1;
}

// --- Joystick -----------------------------------------------------------------------------------------------------

void CarRaceJoystick::Init(Joysticks::Joystick& joystick, CarRaceCar& car) {
    Joystick = joystick;
    Car = car;
}

void CarRaceJoystick::UpdateSteering() {
    if (!Joystick || !Car)
        return;
    if (Joystick->Power() > 0) {
        Car->SteeringDirection = Joystick->Direction();
        Car->AccelerationInput = 1;
    } else {
        // Without this the last stick direction would stay in the car's field after release.
        Car->SteeringDirection = Car->Forward();
        Car->AccelerationInput = 0;
    }
}

// --- Controller ---------------------------------------------------------------------------------------------------

void CarRaceGameController::LoadMap(std::string_view mapId, const CarSpec& blueCar, const CarSpec& redCar) {
    // With an unknown id the race already loaded stays as it is, since the clearing happens in the
    // other overload.
    if (const MapSpec* map = CarRaceConfig::FindMapById(mapId))
        LoadMap(*map, blueCar, redCar);
}

// Set Match, IsMatchRunning and IsBotMode before calling this: the first two are handed to the
// cars here, and the third decides which joysticks get bound.
void CarRaceGameController::LoadMap(const MapSpec& spec, const CarSpec& blueCar, const CarSpec& redCar) {
    Node& parent = MapParent ? *MapParent : GetNode();
    for (int i = 0; i < parent.ChildCount(); ++i)
        parent.Child(i).Destroy();
    // The bindings are components on the controller's own node, not under the map parent, so
    // clearing the map's children does not remove them.
    for (auto& binding : joysticks_)
        if (binding)
            binding->Destroy();
    joysticks_.clear();
    carZTMap_.clear();
    over_ = false;

    CarRaceMap& map = CarRaceMap::Build(parent, spec);
    Map = map;
    map.SpawnCars(blueCar, redCar);
    Road = map.Road;
    Cars.clear();
    // Cars exist only after SpawnCars. Those already being destroyed can still be found in the
    // tree, so they are filtered out.
    for (Ref<Node>* point : {&map.CarSpawnPoint1, &map.CarSpawnPoint2})
        if (*point)
            for (CarRaceCar* car : (*point)->GetAllInChildren<CarRaceCar>())
                if (!car->GetNode().IsDestroying())
                    Cars.emplace_back(*car);

    if (Camera)
        Camera->Background = map.BackgroundColor;
    if (CameraController) {
        std::vector<Ref<Node>> targets;
        for (auto& car : Cars)
            targets.emplace_back(car->GetNode());
        CameraController->SetTargets(std::move(targets));
    }

    // The callbacks hold a Ref and test it, so one that fires after the controller is gone does
    // nothing.
    Ref<CarRaceGameController> self = *this;
    for (auto& car : Cars) {
        if (Road)
            Road->DisableCollision(*car);
        car->SetIsControllable(true);
        car->Match = Match;
        car->IsMatchRunning = IsMatchRunning;
        if (auto* tracker = car->Get<CarRaceLapTracker>()) {
            tracker->Init(Road ? static_cast<int>(Road->LapColliders.size()) : 0);
            tracker->OnOppositeDirectionDetected = [self](CarRaceLapTracker& lapTracker, Vec2 forward) {
                if (self)
                    self->OnOppositeDirectionDetected(lapTracker, forward);
            };
            tracker->OnLapCompleted = [self](CarRaceLapTracker& lapTracker) {
                if (self)
                    self->OnLapCompleted(lapTracker);
            };
        }
        // The entry is made even at zero progress, because OnLapCompleted looks for the opponent's
        // entry before reporting closeness.
        carZTMap_[car->GetPlayerColor()] = 0;
    }

    if (JoysticksParent) {
        const PlayerColor bot = AppConfig::Instance().BotPlayerColor;
        for (auto* joystick : JoysticksParent->GetAllInChildren<Joysticks::Joystick>(true)) {
            const auto color = static_cast<PlayerColor>(joystick->PlayerColor);
            if (IsBotMode && color == bot) {
                joystick->GetNode().SetActive(false);
                continue;
            }
            for (auto& car : Cars)
                if (car->GetPlayerColor() == color) {
                    auto& binding = GetNode().Add<CarRaceJoystick>();
                    binding.Init(*joystick, *car);
                    joysticks_.emplace_back(binding);
                }
        }
    }
    // Progress is a fraction of the road; this length turns a gap in progress into a distance for
    // the rubber band.
    roadLength_ = Road ? Road->Length() : 0;
}

void CarRaceGameController::StartGame() {
    if (!IsBotMode || !Bot || !Road)
        return;
    const PlayerColor bot = AppConfig::Instance().BotPlayerColor;
    for (auto& car : Cars)
        if (car && car->GetPlayerColor() == bot)
            Bot->Init(*botDifficulty_, *Road, *car);
}

float CarRaceGameController::Progress(PlayerColor color) const {
    auto found = carZTMap_.find(color);
    return found == carZTMap_.end() ? 0.0f : found->second;
}

CarRaceCar* CarRaceGameController::FindCar(PlayerColor color) const {
    for (auto& car : Cars)
        if (car && car->GetPlayerColor() == color)
            return car.Get();
    return nullptr;
}

void CarRaceGameController::UpdateRace() {
    if (!Road || Cars.empty())
        return;
    std::vector<CarRaceCar*> cars;
    for (auto& car : Cars)
        if (car)
            cars.push_back(car.Get());
    if (cars.empty())
        return;

    // 1. Progress: the nearest road point, searched only ahead of the last one.
    for (CarRaceCar* car : cars) {
        const float t = Progress(car->GetPlayerColor());
        // The short window keeps a car on its own stretch where the road crosses itself: on the
        // Sunset map a car near 0.075 cannot jump to the bridge near 0.58.
        const float next = Road->NearestT(Vec2(car->GetNode().WorldPosition()), t, ProgressWindow, 4, 2);
        carZTMap_[car->GetPlayerColor()] = next;
        // Progress can run past 1, so it is folded back onto the road for the height: 1.25 reads
        // the elevation at 0.25.
        car->SetZ(Road->GetElevation(std::fmod(next, 1.0f)) - CarRaceRoad::CAR_Z_OFFSET);
    }

    // 2. Rubber band between the leader and the one behind.
    if (cars.size() >= 2) {
        std::vector<CarRaceCar*> order = cars;
        // On equal progress the stable sort keeps the order of Cars, so the roles do not depend on
        // the sort's whim. The gap is zero or more: 0.30 against 0.25 on a road 40 long gives 2.
        std::stable_sort(order.begin(), order.end(), [this](CarRaceCar* a, CarRaceCar* b) {
            return Progress(a->GetPlayerColor()) > Progress(b->GetPlayerColor());
        });
        const float gap = (Progress(order[0]->GetPlayerColor()) - Progress(order[1]->GetPlayerColor())) * roadLength_;
        RubberBand::Step(gap, order[0]->RubberbandingMaxSpeed, order[1]->RubberbandingMaxSpeed);
    }

    // 3. Tutorial hands while a car is still on the start.
    for (auto& binding : joysticks_) {
        if (!binding || !binding->Joystick || !binding->Car)
            continue;
        auto* tutorial = binding->Joystick->HandTutorial.Get();
        Node* hand = tutorial ? tutorial->Hand.Get() : nullptr;
        if (!hand)
            continue;
        const float t = Progress(binding->Car->GetPlayerColor());
        if (t < TutorialUntil) {
            const SplineSample s = Road->Spline().Evaluate(t + 0.01f);
            // The cross product points across the road and the quarter turn brings it back along
            // it. With tangent (0, 1, 0) and up (0, 0, 1), n is (1, 0, 0) and d is (0, 1).
            Vec3 n = glm::cross(s.Tangent, s.Up);
            const float length = glm::length(n);
            n = length > 0.00001f ? n / length : Vec3(0);
            const Vec2 d{-n.y, n.x}; // a quarter turn counter-clockwise: along the road
            const Vec3 at = hand->LocalPosition();
            const Vec2 to = d * 140.0f;
            // Each frame covers a tenth of the distance left, so the hand eases in: from 0 toward
            // 140 it goes to 14, then 26.6.
            hand->SetLocalPosition(Vec3(Vec2(at) + (to - Vec2(at)) * 0.1f, at.z));
        } else {
            hand->SetActive(false);
        }
    }

    // 4. Steering input.
    for (auto& binding : joysticks_)
        if (binding)
            binding->UpdateSteering();

    // 5. No car is steered more than a quarter turn away from the road's direction.
    for (CarRaceCar* car : cars) {
        // This has to follow the joystick step, or the stick would overwrite the limited
        // direction.
        const Vec2 tangent = Vec2(Road->Spline().Tangent(Progress(car->GetPlayerColor())));
        car->SteeringDirection = LimitSteering(car->SteeringDirection, tangent);
    }

    // 6. Arrows.
    for (CarRaceCar* car : cars)
        car->UpdateDirectionArrow();
}

void CarRaceGameController::OnOppositeDirectionDetected(CarRaceLapTracker& lapTracker, Vec2 forwardDirection) {
    CarRaceCar* car = lapTracker.Car();
    if (!car)
        return;
    // Two entries of the same collider give no direction: the road's own at the car's progress does.
    if (glm::dot(forwardDirection, forwardDirection) < 1e-10f && Road) {
        const Vec2 tangent = Vec2(Road->Spline().Tangent(Progress(car->GetPlayerColor())));
        const float length = glm::length(tangent);
        forwardDirection = length > 0 ? tangent / length : Vec2(0, 1);
    }
    car->SetIsControllable(false);
    Node& node = car->GetNode();
    // A car at rotation 0 faces up, hence the 90 degrees taken off: forward (0, 1) gives 0 and
    // forward (1, 0) gives -90.
    const float target = std::atan2(forwardDirection.y, forwardDirection.x) * RadToDeg - 90;
    // The tween turns the local rotation; the car's spawn point under it may be turned too.
    const float from = node.WorldRotationZ();
    // The shorter way round is added to the local rotation: from world 170 to target -170 is a
    // turn of 20, so a local 30 ends at 50.
    const float to = node.RotationZ() + DeltaAngle(from, target);
    Ref<CarRaceCar> carRef = *car;
    // An earlier turn still running on this node would fight the new one over its rotation.
    Tweens::Kill(node);
    Timeline& turn = Tweens::Sequence(Ref<Object>(node));
    turn.Append(Tweens::Rotate(node, to, 0.5f).Ease(Ease::InOutSine));
    turn.AppendInterval(0.2f);
    // Control returns after 0.7 seconds, the turn plus the pause. The car may be gone by then, for
    // instance after another map load, so the Ref is tested first.
    turn.AppendCallback([carRef] {
        if (!carRef)
            return;
        carRef->ResetAngle();
        carRef->SetIsControllable(true);
    });
}

void CarRaceGameController::OnLapCompleted(CarRaceLapTracker& lapTracker) {
    Log::Info("<color=green>Lap Completed!</color>");
    if (lapTracker.LapsCompleted() != LapsToWin || over_)
        return;
    CarRaceCar* car = lapTracker.Car();
    if (!car)
        return;
    // Set before OnGameOver is raised, so the other car's finish or a call from inside the handler
    // cannot declare a second winner. LoadMap clears it.
    over_ = true;
    const PlayerColor color = car->GetPlayerColor();
    if (GameModeMethods::GetPlayerCount(Match.Mode) == 2) {
        const PlayerColor opponent = color == PlayerColor::Blue ? PlayerColor::Red : PlayerColor::Blue;
        AnalyticsEvent* completed = Match.CompletedEvent();
        // Closeness is the loser's progress at the moment of the win, so a value near the winning
        // lap count means a tight race.
        if (carZTMap_.count(opponent) && completed)
            completed->AddParam("GAME_CLOSENESS", Progress(opponent));
    }
    if (OnGameOver)
        OnGameOver(color);
}

} // namespace Zintworks::Duomino::CarRace
