/*
 * Lets routines wait on outside work with a time limit, and runs a rewarded ad from loading to
 * showing. LoadAndShow makes a node with a controller, whose routine loads the ad when needed,
 * waits through WaitForPredicate, then calls either Show or the failure callback. The node is
 * destroyed at the end of the routine, so the returned controller must not be used beyond it.
 */
#include "Systems/Waits.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"

namespace Zintworks::ZintTools {

Engine::WaitCondition WaitForPredicate(std::string name, std::function<bool()> keepWaiting, float timeoutSeconds) {
    // Shared, so that copies of the condition add to one count of elapsed time.
    auto elapsed = std::make_shared<float>(0.0f);
    return Engine::WaitUntil([name = std::move(name), keepWaiting = std::move(keepWaiting), timeoutSeconds, elapsed] {
        bool keep = false;
        try {
            if (!keepWaiting)
                throw std::runtime_error("The wait '" + name + "' has no condition.");
            keep = keepWaiting();
        } catch (const std::exception& e) {
            Engine::Log::Error("{}", e.what());
            keep = false;
        }
        *elapsed += Engine::Time::Delta();
        // Tested after the condition, so a wait whose condition ends in the very check that passes
        // the limit is still reported as a timeout.
        if (*elapsed > timeoutSeconds) {
            Engine::Log::Warning("Timeout: {}", name);
            return true;
        }
        return !keep;
    });
}

RewardedAdController& RewardedAdController::LoadAndShow(std::shared_ptr<IRewardedAd> rewardedAd,
                                                        Callback onRewardEarned, Callback onContentClosed,
                                                        Callback onFailed) {
    Engine::Node& node = Engine::SceneManager::Current().Root().AddChild("RewardedAdController");
    auto& controller = node.Add<RewardedAdController>();
    controller.LoadAndShowAd(std::move(rewardedAd), std::move(onRewardEarned), std::move(onContentClosed),
                             std::move(onFailed));
    return controller;
}

void RewardedAdController::LoadAndShowAd(std::shared_ptr<IRewardedAd> rewardedAd, Callback onRewardEarned,
                                         Callback onContentClosed, Callback onFailed) {
    StartRoutine(
        Run(std::move(rewardedAd), std::move(onRewardEarned), std::move(onContentClosed), std::move(onFailed)));
}

Engine::Routine RewardedAdController::Run(std::shared_ptr<IRewardedAd> ad, Callback onRewardEarned,
                                          Callback onContentClosed, Callback onFailed) {
    if (ad && !ad->IsLoaded()) {
        if (!ad->IsLoading())
            ad->Load();
        auto loading = WaitForPredicate(
            "RewardedAdController", [ad] { return ad->IsLoading(); }, 6.0f);
        co_await loading;
    }
    // A load that failed or ran past 6 seconds lands in the failure branch, as does a null ad.
    if (ad && ad->IsLoaded()) {
        // The closed callback holds neither this controller, which is gone by then, nor the ad itself (a cycle).
        std::weak_ptr<IRewardedAd> weak = ad;
        ad->Show(onRewardEarned, {}, [weak, onContentClosed] {
            // Loads the ad again for the next showing, if someone still holds it.
            if (auto again = weak.lock())
                again->Load();
            if (onContentClosed)
                onContentClosed();
        });
    } else if (onFailed) {
        onFailed();
    }
    GetNode().Destroy();
}

} // namespace Zintworks::ZintTools
