#pragma once
// Chess in the app: its description for the catalog, its two scenes on the match skeleton, and their entry, which
// hands the controller the match (turns, state, the bot's level) and ends it on the controller's word, 1.5 s
// before the result.

#include "App/Core/GameData.hpp"
#include "App/Games/Chess/ChessGameController.hpp"
#include "App/Games/Contract/MatchSetup.hpp"

namespace Zintworks::Duomino::Chess {

inline constexpr const char* GAME_ID = "CHESS";
inline constexpr float WIN_DELAY = 1.5f;

GameData Describe();
// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The entry of both scenes.
class Chess final : public GameEntry {
public:
    Engine::Ref<ChessGameController> Controller;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::Chess
