/*
 * Turns the saved board size and theme ids into entries of the fixed tables. The Current functions
 * read the saved value and pass it to ShapeOf or ThemeOf, which share one lookup that falls back
 * to the default and logs it. The saved text itself isn't rewritten, so the fallback is worked out
 * again on each call.
 */
#include "App/Games/Memory/MemoryOptions.hpp"

#include "App/Games/Parts/BoardSizeIds.hpp" // ResolveStoredId
#include "Engine/Core/Log.hpp"

#include <string>

namespace Zintworks::Duomino::Memory {

namespace {

template <class Table>
const auto& Find(const Table& table, std::string_view stored, std::string_view defaultId, const char* what) {
    // Gathers just the ids, since ResolveStoredId knows nothing of the entries' types.
    std::array<std::string_view, std::tuple_size_v<Table>> ids{};
    for (std::size_t i = 0; i < table.size(); ++i)
        ids[i] = table[i].Id;
    const std::string known = ResolveStoredId(stored, ids, defaultId);
    if (known != stored)
        Engine::Log::Warning("MEMORY: the stored {} \"{}\" names none; \"{}\" is played", what, stored.substr(0, 40),
                             known);
    for (const auto& entry : table)
        if (entry.Id == known)
            return entry;
    // Reached only if the resolved id is in no entry, so the caller still gets a valid reference.
    return table[0];
}

} // namespace

PersistedValue<std::string>& MemoryPersistence::BoardSize() {
    // Built on the first call and shared by later ones.
    static PersistedValue<std::string> value{"MEMORY_BOARD_SIZE", BOARD_SIZE_DEFAULT_VALUE};
    return value;
}

PersistedValue<std::string>& MemoryPersistence::Theme() {
    static PersistedValue<std::string> value{"MEMORY_THEME", THEME_DEFAULT_VALUE};
    return value;
}

std::string MemoryTheme::Icon(int index) const {
    // Sprites count from 1 with two digits: for FOODS, index 4 gives "MemoryFoods05" and 9 gives
    // "MemoryFoods10". A negative index gives the first; there is no upper limit, so callers keep
    // below IconsPerTheme.
    const int n = index < 0 ? 1 : index + 1;
    return std::string(SpritePrefix) + (n < 10 ? "0" : "") + std::to_string(n);
}

const MemoryBoardShape& MemoryOptions::ShapeOf(std::string_view stored) {
    return Find(MemoryBoardShapes, stored, MemoryPersistence::BOARD_SIZE_DEFAULT_VALUE, "board size");
}

const MemoryBoardShape& MemoryOptions::CurrentShape() {
    return ShapeOf(MemoryPersistence::BoardSize().Value());
}

std::string MemoryOptions::CurrentSizeId() {
    return std::string(CurrentShape().Id);
}

const MemoryTheme& MemoryOptions::ThemeOf(std::string_view stored) {
    return Find(MemoryThemes, stored, MemoryPersistence::THEME_DEFAULT_VALUE, "theme");
}

const MemoryTheme& MemoryOptions::CurrentTheme() {
    return ThemeOf(MemoryPersistence::Theme().Value());
}

std::string MemoryOptions::CurrentThemeId() {
    return std::string(CurrentTheme().Id);
}

} // namespace Zintworks::Duomino::Memory
