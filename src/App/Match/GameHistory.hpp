#pragma once
// The history of finished matches: one entry per completed match of any mode, leagues and tournaments included, kept
// across launches in the store file "game_history" under "ENTRIES", oldest first and never trimmed. The home
// screen's Play Again row reads it. Main thread.

#include "App/Core/GameData.hpp"
#include "Engine/Core/DateTime.hpp"
#include "Systems/PersistedValue.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::GameHistory {

struct Entry {
    std::string GameId;
    Duomino::GameMode GameMode = Duomino::GameMode::None;
    Engine::DateTime Timestamp; // local time of the completion
};

class GameHistoryManager {
public:
    static inline const std::string KEY = "ENTRIES";
    static inline const std::string FILE_PATH = "game_history";

    static PersistedValue<std::vector<Entry>>& Entries();
    // Appends the match and saves the whole list at once.
    static void Record(const GameData& gameData, GameMode gameMode);
    // A copy: callers cannot change the stored list through it.
    static std::vector<Entry> GetEntries();
};

} // namespace Zintworks::Duomino::GameHistory
