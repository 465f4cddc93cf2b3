// The race on real frames with physics: every map's road, the spawn, the wall layers, the sound switch, the wrong-way
// turn-around, and the bot round every track at every level, against an idle player and against a modest scripted
// one.
#include "App/Core/Persistence.hpp"
#include "App/Games/CarRace/CarRaceGameController.hpp"
#include "App/Games/CarRace/CarRaceMapPreview.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Physics2D/Physics2D.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Support/AppFixture.hpp"
#include "Support/BuiltAssets.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace Engine;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::CarRace;

namespace {

// Each test builds a race under the scene root and steps it frame by frame on real physics. The
// usual path is Race() to wire and load, RunRace() to drive until the game-over callback clears
// `running`, then checks on `winner`, the road or the cars. The match object is absent, so this
// fixture plays its part through the controller's callbacks.
class CarRaceRaceTest : public TestSupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
        race_ = std::make_unique<Assets::SetHandle>(Assets::Load("CarRace"));
        home_ = std::make_unique<Assets::SetHandle>(Assets::Load("CarRaceHome"));
        // Both physics settings are global. Gravity goes to zero because the track lies in the x-y
        // plane, where a pull would drag the cars sideways; TearDown puts the default back for
        // later tests.
        Physics2D::SetAutoSimulation(true);
        Physics2D::SetGravity({0, 0});
    }
    void TearDown() override {
        Physics2D::SetGravity(Physics2D::DefaultGravity);
        // The race scene is swapped for an empty one, with two frames to let it go, before the
        // asset sets it draws from are released. The sets then go in the reverse of their loading
        // order.
        SceneManager::Load("TestEmpty");
        Frames(2);
        home_.reset();
        race_.reset();
        shared_.reset();
        AppFixture::TearDown();
    }

    // A race scene without the match around it: the controller drives while `running` says so.
    CarRaceGameController& Race(const char* mapId, const CarSpec& blue, const CarSpec& red, bool bot) {
        // Everything the race needs hangs under this one node, so a test that runs many races can
        // remove a whole one through the controller's parent.
        Node& world = Root().AddChild("World");
        Node& cameraNode = world.AddChild("Camera");
        auto& camera = cameraNode.Add<Engine::Camera>();
        auto& zoom = cameraNode.Add<ZoomCamera>();
        auto& controller = world.AddChild("Controller").Add<CarRaceGameController>();
        controller.MapParent = world.AddChild("MapParent");
        controller.Bot = world.AddChild("Bot").Add<CarRaceBot>();
        controller.Camera = camera;
        controller.CameraController = zoom;
        controller.IsBotMode = bot;
        // These callbacks capture the fixture and stand in for the match: the first lets the
        // controller ask whether to drive, the second records the winner and clears the same flag,
        // which also ends RunRace's loop.
        controller.IsMatchRunning = [this] { return running; };
        controller.OnGameOver = [this](PlayerColor winner) {
            this->winner = winner;
            running = false;
        };
        // The map parent, bot, cameras and callbacks are all set by now; loading comes after them
        // because it builds the race from these fields.
        controller.LoadMap(mapId, blue, red);
        Frames(3); // up to the first physics steps, which report the trigger under the start
        return controller;
    }
    // The id must name a configured car, since the lookup's result is dereferenced unchecked.
    const CarSpec& Car(const char* id) { return *CarRaceConfig::FindCarById(id); }

    // Runs until a car has won or the time is up; returns the seconds it took.
    float RunRace(CarRaceGameController& controller, float seconds, const std::function<void()>& everyFrame = {}) {
        // The flag is raised before StartGame so that the controller already sees a running match.
        // On a timeout it stays true and `winner` keeps its earlier value, so a caller that reuses
        // the fixture must reset `winner` itself.
        running = true;
        controller.StartGame();
        int frames = 0;
        // Time is counted in frames at 60 a second: a limit of 60 s allows 3600 frames, and a win
        // after 1500 returns 25 s.
        while (running && frames < static_cast<int>(seconds * 60)) {
            // The hook runs before the frame, so the input it sets is there for that frame's step.
            if (everyFrame)
                everyFrame();
            Frames();
            ++frames;
        }
        return static_cast<float>(frames) / 60.0f;
    }

    // A modest driver: aims at the road a little ahead of itself, and lifts off now and then.
    std::function<void()> ScriptedBlue(CarRaceGameController& controller) {
        // The counter is shared because std::function may copy the lambda, and all copies must go
        // on with one count. The controller is held by reference, so the driver must not outlive
        // its race.
        auto frame = std::make_shared<int>(0);
        return [&controller, frame] {
            CarRaceCar* car = controller.FindCar(PlayerColor::Blue);
            if (!car || !controller.Road)
                return;
            const float t = controller.Progress(PlayerColor::Blue);
            // Progress is a fraction of the loop, so the look-ahead of 0.8 units is divided by the
            // length: on a road 20 long it adds 0.04.
            const Vec2 ahead = Vec2(controller.Road->Spline().Position(t + 0.8f / controller.Road->Length()));
            const Vec2 d = ahead - Vec2(car->GetNode().WorldPosition());
            // A car exactly on its target has no direction to normalise; it keeps its heading
            // instead of dividing by zero.
            car->SteeringDirection = glm::length(d) > 0 ? d / glm::length(d) : car->Forward();
            // Of every 150 frames the throttle is down for 110 and released for 40, about 1.8 s on
            // and 0.7 s off.
            car->AccelerationInput = (*frame)++ % 150 < 110 ? 1.0f : 0.0f;
        };
    }

    bool running = false;
    // Empty until the game-over callback fires, which is how a test tells a timeout from a win.
    std::optional<PlayerColor> winner;

private:
    std::unique_ptr<Assets::SetHandle> shared_, race_, home_;
};

TEST_F(CarRaceRaceTest, EveryMapLaysARoadWithWallsTriggersAndLapColliders) {
    for (const MapSpec& spec : CarRaceConfig::Maps()) {
        CarRaceMap& map = CarRaceMap::Build(Root(), spec);
        const CarRaceRoad& road = *map.Road;
        // Breakpoints cut the loop into sections, one more than there are breakpoints. Each
        // section has a wall on either side and one trigger, so one breakpoint gives 2 sections, 4
        // walls and 2 triggers.
        const std::size_t sections = spec.ColliderBreakpoints.size() + 1;
        EXPECT_EQ(road.WallLines.size(), 2 * sections) << spec.Id;
        EXPECT_EQ(road.TransitionTriggers.size(), sections) << spec.Id;
        const int expected = static_cast<int>(road.Length() / road.LapCollidersDistance);
        const int count = static_cast<int>(road.LapColliders.size());
        if (std::string_view(spec.Id) == "SUNSET") {
            EXPECT_LT(count, expected - 2) << "none where the road crosses itself";
        } else {
            EXPECT_NEAR(count, expected, 2) << spec.Id;
        }
        // Numbers must run without gaps even on SUNSET, where some colliders are left out: a lap
        // counts once every index has been entered, so a skipped number would make it impossible
        // to finish.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(road.LapColliders[static_cast<std::size_t>(i)]->Index, i) << spec.Id;
        // The loop closes: its end meets its start.
        EXPECT_LT(glm::length(road.Spline().Position(0) - road.Spline().Position(0.9999f)), 0.05f) << spec.Id;
        EXPECT_EQ(map.GetNode().FindDeep("Bridge") != nullptr, !spec.ElevationEffectors.empty()) << spec.Id;
        map.GetNode().Destroy();
    }
}

TEST_F(CarRaceRaceTest, TheSurfaceCutsStraightRunsToTheirEndsAndKeepsEveryBendAndTheWalls) {
    // A small stadium: two straights of 4 joined by half circles of radius 1.
    MapSpec spec;
    spec.Id = "FIXTURE";
    spec.Label = "Fixture";
    spec.Segments = {RoadSegment::Straight(4), RoadSegment::Left(1, 180), RoadSegment::Straight(4),
                     RoadSegment::Left(1, 180)};
    spec.ColliderBreakpoints = {0.5f};
    CarRaceMap& map = CarRaceMap::Build(Root(), spec);
    const CarRaceRoad& road = *map.Road;
    const int all = static_cast<int>(std::ceil(road.Length() / road.SamplePointsDistance));
    // The spline runs dead straight between its knots at x = 0.5 and 3.5 and bends a little toward the turns.
    int insideStraights = 0, onTurns = 0;
    float longest = 0;
    for (std::size_t i = 0; i < road.SurfaceSections.size(); ++i) {
        const Vec2 p = Vec2(road.Spline().Position(road.SurfaceSections[i]));
        const Vec2 next = Vec2(road.Spline().Position(road.SurfaceSections[(i + 1) % road.SurfaceSections.size()]));
        // Both straights cover the same x range, so one test serves the two. The limits stay 0.1
        // inside the knots, which keeps the runs' own end sections out of the count.
        insideStraights += p.x > 0.6f && p.x < 3.4f ? 1 : 0;
        onTurns += p.x < 0 || p.x > 4 ? 1 : 0;
        longest = std::max(longest, glm::length(next - p));
    }
    EXPECT_EQ(insideStraights, 0) << "a straight run is drawn from its two ends";
    // The knots at 0.5 and 3.5 lie 3 apart, so a run drawn from its ends leaves a gap of about 3
    // between neighbouring sections.
    EXPECT_GE(longest, 2.9f);
    // Each half circle is about 31 samples long, and every one of them stays.
    EXPECT_GE(onTurns, 2 * 30);
    // The loop is about 8 + 2π = 14.3 long. At roughly 0.1 a sample that makes some 143 samples,
    // so the surface must get by with fewer than about 95.
    EXPECT_LT(static_cast<int>(road.SurfaceSections.size()), all * 2 / 3);
    // The walls are laid from every sample, as before.
    EXPECT_EQ(road.WallLines.size(), 4u);
    EXPECT_EQ(road.TransitionTriggers.size(), 2u);
    EXPECT_NE(map.GetNode().FindDeep("Road"), nullptr);
}

TEST_F(CarRaceRaceTest, AMapPreviewFramesTheWholeRoadOnItsGroundColour) {
    for (const char* id : {"ISLAND", "SUNSET"}) {
        const MapSpec& spec = *CarRaceConfig::FindMapById(id);
        Node& node = Root().AddChild("Preview");
        // The preview is moved off the origin so that framing done in local coordinates would miss
        // the road; the camera's own offset must be replaced in x and y while its depth of 7
        // stays.
        node.SetLocalPosition({50, -20, 0});
        Node& cameraNode = node.AddChild("Camera");
        cameraNode.SetLocalPosition({3, 4, 7});
        CarRaceMapPreview* preview = nullptr;
        auto target = RenderTexture::Create(MapPreviewTiles::TextureWidth, MapPreviewTiles::TextureHeight);
        {
            // The fields are filled in while this scope is open, and the map is expected as soon
            // as it closes, with no frame run in between.
            Wiring wiring;
            auto& camera = cameraNode.Add<Engine::Camera>();
            camera.Target = target;
            preview = &node.Add<CarRaceMapPreview>();
            preview->Map = &spec;
            preview->Container = node.AddChild("Map");
            preview->Camera = camera;
        }
        ASSERT_TRUE(preview->Built) << id;
        EXPECT_EQ(preview->Built->GetNode().Parent(), preview->Container.Get()) << id;
        const Engine::Camera& camera = *preview->Camera;
        EXPECT_EQ(camera.Background, spec.BackgroundColor) << id;
        Vec2 min, max;
        CarRaceMapPreview::RoadBounds(*preview->Built->Road, min, max);
        // The half height equals the road's full width: bounds 6 wide give a view 12 high.
        EXPECT_NEAR(camera.HalfHeight, max.x - min.x, 1e-4f) << id;
        const Vec3 at = cameraNode.WorldPosition();
        EXPECT_NEAR(at.z, 7, 1e-5f) << id << ": the camera keeps its depth";
        // Every point of the road, verge included, lies in the camera's view, the map being off the origin.
        const CarRaceRoad& road = *preview->Built->Road;
        for (int i = 0; i < 100; ++i) {
            // Spline positions are local to the road, so they are brought into world space before
            // being compared with the camera and the bounds.
            const Vec2 p = Vec2(road.GetNode().TransformPoint(road.Spline().Position(static_cast<float>(i) / 100)));
            EXPECT_LE(std::abs(p.x - at.x), camera.HalfWidth()) << id;
            EXPECT_LE(std::abs(p.y - at.y), camera.HalfHeight) << id;
            EXPECT_TRUE(p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y) << id;
        }
        EXPECT_NEAR(at.x, (min.x + max.x) / 2, 1e-4f) << id;
        EXPECT_NEAR(at.y, (min.y + max.y) / 2, 1e-4f) << id;
        node.Destroy();
        Frames(1);
    }
}

TEST_F(CarRaceRaceTest, ASavedMapThatNamesNoMapPlaysAsRandom) {
    // The key's default, as the game's description registers it in the app.
    Zintworks::ZintTools::RemoteConfig::GetSource()->AddJson(CarRaceRemoteConfig::KEY,
                                                             CarRaceRemoteConfig::GetDefault());
    // With one start counted the order yields its first entry, so the unknown name and RANDOM both
    // have a fixed answer, while a valid name is taken whatever the order says.
    GamesPersistence::Get(GAME_ID).GameStarts.Set(1);
    EXPECT_STREQ(CarRaceConfig::MapForMatch("MOON", GameMode::StandardBot).Id, "GRASS") << "the order's first map";
    EXPECT_STREQ(CarRaceConfig::MapForMatch("RANDOM", GameMode::StandardBot).Id, "GRASS");
    EXPECT_STREQ(CarRaceConfig::MapForMatch("ICE", GameMode::StandardBot).Id, "ICE");
    // And the race it loads ends like any other.
    CarRacePersistence::Map().Set("MOON");
    CarRaceGameController& controller =
        Race(CarRaceConfig::MapForMatch(CarRacePersistence::Map().Value(), GameMode::StandardBot).Id, Car("CAR_1"),
             Car("CAR_1"), true);
    ASSERT_TRUE(controller.Map);
    RunRace(controller, 60);
    EXPECT_EQ(winner, PlayerColor::Red);
    EXPECT_EQ(CarRacePersistence::Map().Value(), "MOON") << "the stored text is kept";
}

TEST_F(CarRaceRaceTest, CarsStartWithTheirFrontsOnTheSpawnPointsAndOnlyTheWallsTheyAreGiven) {
    CarRaceGameController& controller = Race("GRASS", Car("CAR_3"), Car("CAR_9"), true);
    ASSERT_EQ(controller.Cars.size(), 2u);
    for (auto& car : controller.Cars) {
        Node& point = *car->GetNode().Parent();
        // The front anchor is compared, not the car's centre, so two different cars still line up
        // nose to nose.
        EXPECT_LT(glm::length(car->FrontAnchor->WorldPosition() - point.WorldPosition()), 1e-4f);
    }
    CarRaceCar& blue = *controller.FindCar(PlayerColor::Blue);
    EXPECT_EQ(blue.Id, "CAR_3");
    EXPECT_EQ(controller.FindCar(PlayerColor::Red)->Id, "CAR_9");
    // The trigger under the start gives the first and last sections' walls; every other wall is off.
    const auto& given = blue.ActiveRoadColliders();
    int on = 0;
    for (auto& wall : controller.Road->WallLines) {
        const bool active = std::find(given.begin(), given.end(), Ref<Collider2D>(*wall)) != given.end();
        // The car's own list and the physics engine's ignore pairs must agree for each wall; a
        // mismatch would let the car drive through a wall or hit one from another section.
        EXPECT_EQ(Physics2D::IsIgnoring(*blue.Collider, *wall), !active);
        on += active;
    }
    EXPECT_EQ(on, 4);
}

TEST_F(CarRaceRaceTest, TheSoundSwitchIsAppliedAtTheFirstFrameAndOnEveryChange) {
    // An earlier race left the group silent; sound is on now.
    Audio::SetGroupGain(CarRaceCarAudio::Group, -80);
    // Set before the race is built, because Race() already runs the first frames, in which the
    // switch is applied.
    Persistence::SoundEnabled().Set(true);
    Race("ICE", Car("CAR_1"), Car("CAR_1"), false);
    EXPECT_FLOAT_EQ(Audio::GroupGain(CarRaceCarAudio::Group), 0);
    Persistence::SoundEnabled().Set(false);
    Frames();
    EXPECT_FLOAT_EQ(Audio::GroupGain(CarRaceCarAudio::Group), -80);
    Persistence::SoundEnabled().Set(true);
    Frames();
    EXPECT_FLOAT_EQ(Audio::GroupGain(CarRaceCarAudio::Group), 0);
}

TEST_F(CarRaceRaceTest, AWrongWayTurnsTheCarAlongTheRoadEvenWithoutADirection) {
    CarRaceGameController& controller = Race("DESERT", Car("CAR_1"), Car("CAR_1"), false);
    CarRaceCar& car = *controller.FindCar(PlayerColor::Blue);
    // Turned by 150 degrees, the car faces well past square to the road, so it really points
    // backwards.
    car.GetNode().SetWorldRotationZ(car.GetNode().WorldRotationZ() + 150);
    // A zero direction is what the lap counter reports when one collider is entered three times;
    // the controller then has to take the road's tangent.
    controller.OnOppositeDirectionDetected(*car.Get<CarRaceLapTracker>(), Vec2(0));
    EXPECT_FALSE(car.IsControllable());
    // The turn and rest take 0.7 s, or 42 frames, which leaves 8 to spare.
    Frames(50); // 0.5 s of turning and 0.2 s of rest
    EXPECT_TRUE(car.IsControllable());
    const Vec2 tangent = Vec2(controller.Road->Spline().Tangent(controller.Progress(PlayerColor::Blue)));
    // A dot product above 0.99 means within about 8 degrees of the road.
    EXPECT_GT(glm::dot(car.Forward(), glm::normalize(tangent)), 0.99f);
    // The stored angle must follow the node's new rotation and lie in 0 to 360: a rotation of -30
    // becomes 690 and then 330.
    EXPECT_NEAR(car.Angle, std::fmod(car.GetNode().WorldRotationZ() + 720, 360.0f), 1e-3f);
}

TEST_F(CarRaceRaceTest, TheBotGoesRoundEveryTrackAtEveryLevelAndBeatsAnIdlePlayer) {
    for (const MapSpec& map : CarRaceConfig::Maps())
        for (const CarRaceBotDifficulty* level : CarRaceBotDifficulty::All) {
            // Seeding anew before each race makes its random draws independent of the races before
            // it.
            Random::Shared().Seed(17);
            CarRaceGameController& controller = Race(map.Id, Car("CAR_1"), Car("CAR_1"), true);
            controller.SetBotDifficulty(*level);
            // Without this, Red's win in the previous race would hide a race that timed out.
            winner.reset();
            const float seconds = RunRace(controller, 60);
            EXPECT_EQ(winner, PlayerColor::Red) << map.Id << " " << level->Name << " after " << seconds << " s";
            controller.GetNode().Parent()->Destroy();
            Frames();
        }
}

TEST_F(CarRaceRaceTest, AModestPlayerDoesBetterAgainstTheEasyBotThanAgainstTheHardOne) {
    // The margin when the race ends: the scripted player's progress less the bot's, summed over the tracks.
    const auto margin = [&](const CarRaceBotDifficulty& level) {
        float sum = 0;
        for (const MapSpec& map : CarRaceConfig::Maps()) {
            // Both levels race from the same seed on each track, so the difference between the two
            // sums comes from the level and not from a different start of the random sequence.
            Random::Shared().Seed(29);
            CarRaceGameController& controller = Race(map.Id, Car("CAR_1"), Car("CAR_1"), true);
            controller.SetBotDifficulty(level);
            RunRace(controller, 60, ScriptedBlue(controller));
            // Read before the race is destroyed. If Blue stands at 0.7 and Red at 0.9, the track
            // adds -0.2.
            sum += controller.Progress(PlayerColor::Blue) - controller.Progress(PlayerColor::Red);
            controller.GetNode().Parent()->Destroy();
            Frames();
        }
        return sum;
    };
    const float easy = margin(CarRaceBotDifficulty::VERY_EASY);
    const float hard = margin(CarRaceBotDifficulty::VERY_HARD);
    // The sums cover five tracks, so the required lead of 0.1 averages 0.02 of progress per track.
    EXPECT_GT(easy, hard + 0.1f) << "easy " << easy << ", hard " << hard;
}

} // namespace
