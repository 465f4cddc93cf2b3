/*
 * Takes handles on a game's home sets and drops the ones held before, so a set lives as long as
 * some handle to it does. HoldIn ties such a holder to a scene node, which frees it along with the
 * node.
 */
#include "App/Core/GameSets.hpp"

#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino {

namespace {
class HeldGameSets final : public Engine::Component {
public:
    GameSets Sets;
};
} // namespace

void GameSets::Hold(const GameData& game, bool inBackground) {
    std::vector<Engine::Assets::SetHandle> handles;
    handles.reserve(game.HomeSets.size());
    for (const std::string& set : game.HomeSets)
        handles.push_back(inBackground ? Engine::Assets::LoadInBackground(set) : Engine::Assets::Load(set));
    // The new handles are taken before the old go, so a set both hold stays.
    handles_ = std::move(handles);
}

// With nothing held there is nothing pending, so this is true before the first Hold too.
bool GameSets::Ready() const {
    for (const Engine::Assets::SetHandle& handle : handles_)
        if (handle.Pending())
            return false;
    return true;
}

void GameSets::HoldIn(Engine::Node& root, const GameData& game) {
    if (game.HomeSets.empty())
        return;
    root.AddChild("GameSets").Add<HeldGameSets>().Sets.Hold(game, false);
}

} // namespace Zintworks::Duomino
