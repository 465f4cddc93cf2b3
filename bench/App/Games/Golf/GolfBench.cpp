// Golf in the whole app, four players on each course: the match opened through the match flow (as Play does), then each
// player in turn drags on the aim circle, pulled back from the flag at half strength, and lets go; the camera flies
// to each turn and follows each shot, the trees in its way hide. Each benchmark iteration is one frame; the driver's
// statistics give the main thread's frame times without rasterising, the largest draw-call count, the textures held
// and the scene change into the match.
#include "App/Games/Golf/Golf.hpp"
#include "Engine/Scene/Scene.hpp"
#include "bench/Bench.hpp"
#include "bench/Match.hpp"

#include <benchmark/benchmark.h>

using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Golf;
using Engine::Vec2;
using Engine::Vec3;

namespace {

GolfLevelController* Level() {
    return Engine::SceneManager::Current().Root().GetInChildren<GolfLevelController>();
}

Vec2 OnScreen(const GolfInput& input, Vec2 local) {
    return input.Canvas->WorldToScreen(input.GetNode().TransformPoint(Vec3(local, 0)));
}

// The pull for a shot at the flag: the other way from it, as the camera sees it.
Vec2 PullTowardsTheFlag(const GolfLevelController& level) {
    const GolfCamera& camera = *level.Camera;
    const Vec3 at = level.CurrentBall()->GetNode().WorldPosition();
    const Vec3 hole = level.Hole()->GetNode().WorldPosition();
    const Vec3 look = camera.GetNode().WorldRotation() * Vec3(0, 0, -1);
    const Vec3 forward = glm::normalize(Vec3(look.x, 0, look.z));
    const Vec3 right = glm::normalize(glm::cross(forward, Vec3(0, 1, 0)));
    const Vec3 to = glm::normalize(Vec3(hole.x - at.x, 0, hole.z - at.z));
    Vec2 v{glm::dot(to, right), glm::dot(to, forward)};
    if (camera.UpsideDown)
        v = -v;
    return -glm::normalize(v) * (140 + 0.5f * (1.8f * GolfInput::AimCircleWidth - 140));
}

void BM_GolfFourPlayers(benchmark::State& state) {
    auto& driver = Bench::Driver();
    const GolfCourse& course = GolfCourses().at(static_cast<std::size_t>(state.range(0)));
    GolfPersistence::Course().Set(course.Id);
    const std::optional<double> sceneMs = Bench::OpenMatch(state, GAME_ID, GameMode::Standard4Player, "Golf");
    if (!sceneMs)
        return;
    if (!Level() || !Level()->CurrentLevel() || Level()->CurrentLevel()->Id != course.Id) {
        state.SkipWithError("the match does not play the chosen course");
        return;
    }
    int shots = 0;
    int step = -1; // frames into the current drag, or -1 while waiting for a turn
    Vec2 from{0}, pull{0};
    for (auto _ : state) {
        GolfLevelController* level = Level();
        GolfInput* input = level ? level->Input.Get() : nullptr;
        if (input && step < 0 && input->InputEnabled() && level->CurrentBall() && level->Hole()) {
            from = Vec2(input->AimCircle->LocalPosition());
            pull = PullTowardsTheFlag(*level);
            driver.Touch(0, Engine::FingerEvent::Down, OnScreen(*input, from));
            step = 0;
        } else if (input && step >= 0) {
            ++step;
            if (step <= 10) {
                driver.Touch(0, Engine::FingerEvent::Move,
                             OnScreen(*input, from + pull * (static_cast<float>(step) / 10)));
            } else if (step == 24) {
                driver.Touch(0, Engine::FingerEvent::Up);
                ++shots;
                step = -1;
            }
        }
        driver.RunFrames(1);
    }
    state.counters["shots"] = shots;
    Bench::ReportFrames(state, "golf match, 4 players, " + course.Id, *sceneMs);
    Bench::CloseMatch();
}

} // namespace

// A row per course.
BENCHMARK(BM_GolfFourPlayers)
    ->DenseRange(0, static_cast<int>(GolfCourses().size()) - 1)
    ->Iterations(2400)
    ->Unit(benchmark::kMillisecond);
