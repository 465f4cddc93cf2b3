/*
 * Runs a match from the callbacks of its towers. StartGame gathers the towers and hooks their
 * score and death events; each event takes a fresh snapshot of the standings and hands it to one
 * of two winner rules, and the first winner found goes out through End. The match data and the
 * bot's difficulty must be set before StartGame, which reads them once.
 */
#include "App/Games/Stacks/StacksGameController.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Core/Log.hpp"

namespace Zintworks::Duomino::Stacks {

using namespace Engine;

// With the survivor on 7 and a fallen player on 7 there is no winner yet; the point that makes it
// 8 wins.
std::optional<PlayerColor> StacksGameController::WinnerOnScore(const std::vector<StacksStanding>& standings) {
    const StacksStanding* alive = nullptr;
    for (const StacksStanding& standing : standings)
        if (standing.Alive) {
            if (alive)
                return std::nullopt;
            alive = &standing;
        }
    if (!alive)
        return std::nullopt;
    // The address check skips the survivor's own entry, whose equal score would otherwise block
    // every win.
    for (const StacksStanding& standing : standings)
        if (&standing != alive && standing.Score >= alive->Score)
            return std::nullopt;
    return alive->Player;
}

// An empty optional means the match goes on, while PlayerColor::None inside it means a draw.
std::optional<PlayerColor> StacksGameController::WinnerWhenAllOut(const std::vector<StacksStanding>& standings) {
    for (const StacksStanding& standing : standings)
        if (standing.Alive)
            return std::nullopt;
    const StacksStanding* best = nullptr;
    bool shared = false;
    for (const StacksStanding& standing : standings) {
        if (!best || standing.Score > best->Score) {
            best = &standing;
            // A new best clears an earlier tie: scores 5, 5, 8 give the win to 8, while 5, 8, 8
            // end shared.
            shared = false;
        } else if (standing.Score == best->Score) {
            shared = true;
        }
    }
    // An empty list also ends here, as a draw.
    if (!best || shared)
        return PlayerColor::None;
    return best->Player;
}

void StacksGameController::ShowLayout() {
    const int count = Match.PlayerCount;
    const Ref<Node> setups[] = {Game2PSetup, Game3PSetup, Game4PSetup};
    const Ref<Node> zones[] = {Game2PZones, Game3PZones, Game4PZones};
    for (int i = 0; i < 3; ++i) {
        // Index 0 is the two-player layout, so a count of 3 shows index 1; a count outside 2 to 4
        // hides all three.
        const bool active = count == i + 2;
        if (Node* setup = setups[i].Get())
            setup->SetActive(active);
        if (Node* zone = zones[i].Get())
            zone->SetActive(active);
    }
    // The bot's tower takes no taps and needs no hint.
    if (!Match.IsBotMode || !GameWorld)
        return;
    for (StackController* controller : GameWorld->GetAllInChildren<StackController>())
        if (controller->Player == AppConfig::Instance().BotPlayerColor) {
            controller->InputAllowed = false;
            if (controller->HintGroup)
                controller->HintGroup->GetNode().SetActive(false);
        }
}

void StacksGameController::StartGame() {
    // A second call would hook the towers again and restart the bot.
    if (started_)
        return;
    started_ = true;
    ShowLayout();
    stackControllers_.clear();
    if (GameWorld)
        for (StackController* controller : GameWorld->GetAllInChildren<StackController>())
            stackControllers_.emplace_back(*controller);
    // The callbacks hold a Ref and test it on each call, so a tower that outlives this controller
    // reports to nobody.
    Ref<StacksGameController> self = *this;
    for (const Ref<StackController>& ref : stackControllers_) {
        StackController& controller = *ref;
        controller.State = Match.State;
        controller.OnScore = [self](StackController&) {
            if (self)
                self->OnPlayerScored();
        };
        controller.OnDeath = [self](StackController&) {
            if (self)
                self->OnPlayerDied();
        };
    }
    if (!Match.IsBotMode)
        return;
    StackController* bot = ControllerOf(AppConfig::Instance().BotPlayerColor);
    if (!bot || !StacksAi) {
        Log::Error("Stacks: no tower for the bot");
        return;
    }
    bot->InputAllowed = false;
    StacksAi->State = Match.State;
    // The same number is a score to reach or a difficulty index, depending on the flag its setter
    // left.
    if (botDifficultyAsTargetScore_)
        StacksAi->StartAiWithTargetScore(*bot, botDifficulty_);
    else
        StacksAi->StartAi(*bot, botDifficulty_);
}

void StacksGameController::SetBotDifficulty(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Medium: botDifficulty_ = StacksBot::DIFFICULTY_MEDIUM; break;
    case BotDifficulty::Hard: botDifficulty_ = StacksBot::DIFFICULTY_HARD; break;
    default: botDifficulty_ = StacksBot::DIFFICULTY_EASY; break;
    }
    botDifficultyAsTargetScore_ = false;
}

void StacksGameController::SetBotDifficulty(int difficultyIndex) {
    botDifficulty_ = difficultyIndex;
    botDifficultyAsTargetScore_ = false;
}

void StacksGameController::SetBotDifficultyAsTargetScore(int targetScore) {
    botDifficulty_ = targetScore;
    botDifficultyAsTargetScore_ = true;
}

int StacksGameController::GetAlivePlayersCount() const {
    int alive = 0;
    for (const Ref<StackController>& controller : stackControllers_)
        if (controller && controller->IsAlive)
            ++alive;
    return alive;
}

// Null before StartGame too, since the list is still empty then.
StackController* StacksGameController::ControllerOf(PlayerColor player) const {
    for (const Ref<StackController>& controller : stackControllers_)
        if (controller && controller->Player == player)
            return controller.Get();
    return nullptr;
}

int StacksGameController::GetPlayerScore(PlayerColor player) const {
    const StackController* controller = ControllerOf(player);
    return controller ? controller->Score : 0;
}

// Towers that no longer exist are left out, so they count neither as survivors nor as scores to
// beat.
std::vector<StacksStanding> StacksGameController::Standings() const {
    std::vector<StacksStanding> standings;
    for (const Ref<StackController>& controller : stackControllers_)
        if (controller)
            standings.push_back({controller->Player, controller->Score, controller->IsAlive});
    return standings;
}

void StacksGameController::OnPlayerScored() {
    if (auto winner = WinnerOnScore(Standings()))
        End(*winner);
}

// A miss that leaves one player standing ends nothing here, even if they lead; their next point is
// judged by WinnerOnScore.
void StacksGameController::OnPlayerDied() {
    if (auto winner = WinnerWhenAllOut(Standings()))
        End(*winner);
}

void StacksGameController::End(PlayerColor winner) {
    if (over_)
        return;
    // Set before the callback runs, so a call that comes back here from inside it stops at the
    // check above.
    over_ = true;
    if (OnGameOver)
        OnGameOver(winner);
}

} // namespace Zintworks::Duomino::Stacks
