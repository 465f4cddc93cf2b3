// The driver's aid for a player who strikes pool's cue ball by touch: "pool-pull" answers where a finger presses the
// power control and where it lets go, drawn back towards the shooter by "share" of its travel (default 1, full
// power), in screen pixels; "ready" is false while the player on turn cannot strike (the bot's turn, a rolling shot,
// a paused match). The caller makes the drag itself, with real touches; the cue strikes along its current aim.
#include "App/Games/Pool/Pool.hpp"
#include "App/Match/Game.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Headless/DriverRegistry.hpp"

#include <algorithm>

namespace {

using namespace Zintworks::Duomino;
using Platform::Json;

void RegisterPoolRequests() {
    Platform::DriverRegistry::AddRequest("pool-pull", [](Platform::Driver&, const Json& request) {
        const float share = std::clamp(request.value("share", 1.0f), 0.0f, 1.2f);
        const auto* controller = Engine::SceneManager::Current().Root().GetInChildren<Pool::PoolGameController>();
        const Game* game = Game::Instance();
        Engine::Camera* camera = Engine::Camera::Main();
        if (!controller || !game || game->State() != GameState::Started || !camera || controller->ShotRolling() ||
            controller->IsBotTurn() || !controller->PowerController || !controller->PowerController->InputEnabled ||
            !controller->AimController || !controller->AimController->Aiming())
            return Json{{"ready", false}};
        const PlayerColor shooter = controller->Current();
        const float back = shooter == PlayerColor::Red || shooter == PlayerColor::Yellow ? 1.0f : -1.0f;
        const Engine::Vec2 from{Pool::PoolLayout::PowerX, 0};
        const auto screen = [camera](Engine::Vec2 world) {
            const Engine::Vec2 p = camera->WorldToScreen(Engine::Vec3(world, 0));
            return Json::array({p.x, p.y});
        };
        return Json{{"ready", true},
                    {"from", screen(from)},
                    {"to", screen(from + Engine::Vec2{0, back * share * Pool::PoolLayout::PowerTravel})},
                    {"player", ToString(shooter)}};
    });
}

DUOMINO_DRIVER_EXTENSION(RegisterPoolRequests);

} // namespace
