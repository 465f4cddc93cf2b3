#pragma once
// A game's home sets (GameData::HomeSets: the pictures, slides and sounds its home screen, options and slides draw
// from outside the match) are loaded only while something of the game is open: its home screen, its slides or its
// match. Each of those holds them with a GameSets; when the last holder goes, the sets are freed after that frame.
// Main thread.

#include "App/Core/GameData.hpp"
#include "Engine/Assets/Assets.hpp"

#include <vector>

namespace Zintworks::Duomino {

class GameSets {
public:
    // Holds the game's home sets. In the background, the sets not loaded yet are read on a background task, and
    // Ready tells when they are there; otherwise they are read now.
    void Hold(const GameData& game, bool inBackground);
    void Release() { handles_.clear(); }
    // Whether no set is still being read (a set that could not be read counts as done: its error was logged).
    bool Ready() const;
    bool Holds() const { return !handles_.empty(); }

    // Holds the game's home sets now, on a node of its own under `root`, for as long as the scene lives.
    static void HoldIn(Engine::Node& root, const GameData& game);

private:
    std::vector<Engine::Assets::SetHandle> handles_;
};

} // namespace Zintworks::Duomino
