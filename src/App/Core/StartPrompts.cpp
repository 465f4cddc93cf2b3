/*
 * Grants each home opening to at most one prompt, using checks stored by SetDue and a flag that
 * Claim sets and NewOpening clears.
 */
#include "App/Core/StartPrompts.hpp"

#include "Engine/Core/Log.hpp"

#include <array>
#include <exception>

namespace Zintworks::Duomino {

namespace {
struct State {
    std::array<std::function<bool()>, 3> Due;
    bool Taken = false;
};
State& Prompts() {
    static State state;
    return state;
}
// A check that throws a std::exception counts as not due, so it cannot block the prompts after it.
bool IsDue(const std::function<bool()>& due) {
    if (!due)
        return false;
    try {
        return due();
    } catch (const std::exception& e) {
        Engine::Log::Error("A start prompt's check failed: {}", e.what());
        return false;
    }
}
} // namespace

void StartPrompts::SetDue(Prompt prompt, std::function<bool()> isDue) {
    Prompts().Due[static_cast<std::size_t>(prompt)] = std::move(isDue);
}

void StartPrompts::NewOpening() {
    Prompts().Taken = false;
}

bool StartPrompts::Claim(Prompt prompt) {
    State& state = Prompts();
    if (state.Taken)
        return false;
    // DailySpin (2) asks the checks of 0 and 1. The claimant's own check is not consulted, and a
    // refusal leaves the opening free.
    for (int before = 0; before < static_cast<int>(prompt); ++before)
        if (IsDue(state.Due[static_cast<std::size_t>(before)]))
            return false;
    state.Taken = true;
    return true;
}

bool StartPrompts::Taken() {
    return Prompts().Taken;
}

} // namespace Zintworks::Duomino
