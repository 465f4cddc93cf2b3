#pragma once
// The bot's turn of a board game: its search runs on a background task, the main thread polls it once a frame, and
// the move is made through the game's own move (the same tests as a tap).
//
//     Engine::Routine Controller::Think() {
//         auto search = std::make_shared<C4Search>(state_, difficulty_);      // copies made here, on the main thread
//         auto turn = PlayBotTurn(search, {.Timeout = 15}, {
//             .Paused = [this] { return Paused(); },
//             .Playing = [this] { return IsPlaying(); },
//             .FirstLegal = [this] { return state_.FirstLegalMove(); },
//             .Play = [this](const Move& move) { OnMove(move); }});
//         co_await turn;
//     }
//     ... StartRoutine(Think());
//
// The turn shows at least MinThinking seconds of thinking. After Timeout scaled seconds (which stand still in a
// pause) without an answer, or after a search that failed, it plays FirstLegal's move; an answer that comes later is
// dropped. The move waits while Paused holds and is not made once Playing is false (the match ended meanwhile).
// Start the routine on the controller: when the controller or its scene goes, the routine ends and cancels the
// search, which then finishes on its own and writes only into itself. `Search` is a BotSearch with a Run(). Main
// thread.

#include "App/Games/Parts/BotSearch.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Routine.hpp"
#include "Systems/Waits.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace Zintworks::Duomino {

struct BotTurnTiming {
    float Timeout = 15.0f;    // scaled seconds of waiting for the search
    float MinThinking = 1.0f; // real seconds the turn lasts at least
};

template <class Move>
struct BotTurnSteps {
    std::function<bool()> Paused;                    // none: never paused
    std::function<bool()> Playing;                   // none: always playing
    std::function<std::optional<Move>()> FirstLegal; // the move without an answer; none makes no move
    std::function<void(const Move&)> Play;
};

namespace Detail {
// Cancels the search when the turn ends by any way, its owner's destruction included.
template <class Search>
struct CancelOnEnd {
    std::shared_ptr<Search> Running;
    ~CancelOnEnd() {
        if (Running)
            Running->Cancel();
    }
};
} // namespace Detail

template <class Search, class Move = typename Search::ResultType>
Engine::Routine PlayBotTurn(std::shared_ptr<Search> search, BotTurnTiming timing, BotTurnSteps<Move> steps) {
    const double began = Engine::Time::RealNow();
    Detail::CancelOnEnd<Search> cancel{search};
    Engine::Tasks::Run([search] { search->Run(); });

    auto thinking = ZintTools::WaitForPredicate(
        "AiTurn", [search] { return !search->Finished(); }, timing.Timeout);
    co_await thinking;
    // What the search has delivered by now is its answer; whatever it delivers later is dropped.
    const std::optional<Move> answer = search->Answer();
    search->Cancel();

    const float shown =
        std::clamp(timing.MinThinking - static_cast<float>(Engine::Time::RealNow() - began), 0.0f, timing.MinThinking);
    if (shown > 0) {
        auto showing = Engine::Wait(shown);
        co_await showing;
    }
    if (steps.Paused) {
        auto paused = Engine::WaitWhile(steps.Paused);
        co_await paused;
    }
    if (steps.Playing && !steps.Playing())
        co_return;
    std::optional<Move> move = answer;
    if (!move && steps.FirstLegal)
        move = steps.FirstLegal();
    if (move && steps.Play)
        steps.Play(*move);
}

} // namespace Zintworks::Duomino
