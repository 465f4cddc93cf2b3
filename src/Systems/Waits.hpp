#pragma once
// Waiting on outside work in a routine, and the rewarded-ad controller built on it.
//
//     auto searching = WaitForPredicate("BotSearch", [search] { return !search->Done; }, 10);
//     co_await searching;
//
// Make the wait a named value first: GCC 12 destroys a capturing lambda twice when it is a temporary inside a
// co_await expression.
// keeps waiting while the condition holds, up to a timeout of scaled seconds (which stands still at time scale 0).

#include "Engine/Scene/Component.hpp"
#include "Systems/Sources.hpp"

#include <functional>
#include <memory>
#include <string>

namespace Zintworks::ZintTools {

// A missing or throwing condition is logged and ends the wait; a timeout logs "Timeout: NAME" and ends it.
Engine::WaitCondition WaitForPredicate(std::string name, std::function<bool()> keepWaiting, float timeoutSeconds);

// Loads a rewarded ad if needed, waits for it (6 s at most), shows it and reports the outcome, then removes itself.
// The ad's own callbacks may come later, on another thread; callers post their work to GlobalActionQueue.
class RewardedAdController final : public Engine::Component {
public:
    // A new node "RewardedAdController" in the open scene runs the sequence. A missing ad takes the failed path.
    static RewardedAdController& LoadAndShow(std::shared_ptr<IRewardedAd> rewardedAd, Callback onRewardEarned,
                                             Callback onContentClosed, Callback onFailed);
    void LoadAndShowAd(std::shared_ptr<IRewardedAd> rewardedAd, Callback onRewardEarned, Callback onContentClosed,
                       Callback onFailed);

private:
    Engine::Routine Run(std::shared_ptr<IRewardedAd> ad, Callback onRewardEarned, Callback onContentClosed,
                        Callback onFailed);
};

} // namespace Zintworks::ZintTools
