// The driver's aid for a golfer who plays golf's plain route by touch: "golf-aim" answers the drag on the aim circle
// that sends the ball on turn towards the next mark of the course's route, as hard as that mark is far (with
// "route": false, a short tap aside instead), in screen pixels; "ready" is false while no shot can be aimed. The
// caller makes the drag itself, with real touches.
#include "App/Games/Golf/Golf.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/DriverRegistry.hpp"

namespace {

using namespace Zintworks::Duomino;
using Platform::Json;

void RegisterGolfRequests() {
    Platform::DriverRegistry::AddRequest("golf-aim", [](Platform::Driver&, const Json& request) {
        const bool route = !request.contains("route") || request["route"] != false;
        auto* game = Engine::SceneManager::Current().Root().GetInChildren<Golf::GolfGameController>();
        Golf::GolfLevelController* level = game ? game->Level.Get() : nullptr;
        Golf::GolfInput* input = level ? level->Input.Get() : nullptr;
        Golf::GolfBall* ball = level ? level->CurrentBall() : nullptr;
        if (!input || !input->InputEnabled() || !ball || !level->Hole() || !level->CurrentLevel() ||
            !input->AimCircle || !input->AimCircle->ActiveInHierarchy() || !input->Canvas || !level->Camera)
            return Json{{"ready", false}};
        const Engine::Vec3 at = ball->GetNode().WorldPosition();
        const Engine::Vec3 hole = level->Hole()->GetNode().WorldPosition();
        Engine::Vec3 to{1, 0, 0};
        float strength = 0.05f;
        if (route) {
            const Engine::Vec2 mark = Golf::NextMark(level->CurrentLevel()->Route, {at.x, at.z}, {hole.x, hole.z});
            to = {mark.x - at.x, 0, mark.y - at.z};
            strength = Golf::PlainStrength(glm::length(to), at.y + 0.5f < hole.y, ball->IsInSandtrap());
        }
        // The pull, the other way from the shot as the camera sees it (turned with the rolled views).
        const Golf::GolfCamera& camera = *level->Camera;
        const Engine::Vec3 look = camera.GetNode().WorldRotation() * Engine::Vec3(0, 0, -1);
        const Engine::Vec3 forward = glm::normalize(Engine::Vec3(look.x, 0, look.z));
        const Engine::Vec3 right = glm::normalize(glm::cross(forward, Engine::Vec3(0, 1, 0)));
        Engine::Vec2 v = glm::normalize(Engine::Vec2(glm::dot(to, right), glm::dot(to, forward)));
        if (camera.UpsideDown)
            v = -v;
        const Engine::Vec2 pull = -v * (140 + strength * (1.8f * Golf::GolfInput::AimCircleWidth - 140));
        const Engine::Vec2 from(input->AimCircle->LocalPosition());
        const auto screen = [input](Engine::Vec2 local) {
            const Engine::Vec2 p =
                input->Canvas->WorldToScreen(input->GetNode().TransformPoint(Engine::Vec3(local, 0)));
            return Json::array({p.x, p.y});
        };
        return Json{
            {"ready", true}, {"from", screen(from)}, {"to", screen(from + pull)}, {"player", ToString(ball->Color)}};
    });
}

DUOMINO_DRIVER_EXTENSION(RegisterGolfRequests);

} // namespace
