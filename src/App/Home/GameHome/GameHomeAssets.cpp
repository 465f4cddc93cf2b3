#include "App/Home/GameHome/GameHomeAssets.hpp"

#include "Engine/Assets/Assets.hpp"

namespace Zintworks::Duomino::GameHome {

void LoadAssets() {
    static Engine::Assets::SetHandle set = Engine::Assets::Load("GameHome");
    (void)set;
}

} // namespace Zintworks::Duomino::GameHome
