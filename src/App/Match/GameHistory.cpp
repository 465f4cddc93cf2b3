/*
 * Keeps the finished matches in one persisted list, created at first use and shared by all calls,
 * and saves it after each append.
 */
#include "App/Match/GameHistory.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Time.hpp"

namespace Zintworks::Duomino::GameHistory {

// Field names serve as the JSON keys, and a key absent from a stored entry takes Entry's default,
// so renaming a field loses its stored values.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Entry, GameId, GameMode, Timestamp)

PersistedValue<std::vector<Entry>>& GameHistoryManager::Entries() {
    static PersistedValue<std::vector<Entry>> entries{KEY, {}, FILE_PATH};
    return entries;
}

void GameHistoryManager::Record(const GameData& gameData, GameMode gameMode) {
    Entries().Edit().push_back({gameData.Id, gameMode, Engine::Time::WallNow()});
    Entries().ForceSave(false);
}

std::vector<Entry> GameHistoryManager::GetEntries() {
    return Entries().Value();
}

} // namespace Zintworks::Duomino::GameHistory
