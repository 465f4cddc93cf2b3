/*
 * Builds a set of closures that carry overlay requests over to the global update queue. Calling
 * one only hands the queue a second closure, which owns its arguments because the caller's may be
 * gone when it runs. Results come back through the callbacks, not as return values.
 */
#include "App/UI/ServiceOverlay/Presenters.hpp"

#include "App/UI/Consent/ConsentForm.hpp"
#include "App/UI/HouseAds/HouseAds.hpp"
#include "App/UI/ServiceOverlay/ShareNotice.hpp"
#include "Systems/GlobalActionQueue.hpp"

namespace Zintworks::Duomino::ServiceScreens {

using ZintTools::GlobalActionQueue;

ServicePresenters MakePresenters() {
    ServicePresenters presenters;
    presenters.FullscreenAd = [](bool rewarded, std::function<void()> opened, std::function<void(bool)> closed) {
        GlobalActionQueue::AddToUpdateQueue([rewarded, opened = std::move(opened), closed = std::move(closed)] {
            HouseAds::ShowFullscreen(rewarded, opened, closed);
        });
    };
    presenters.Banner = [](bool visible) {
        GlobalActionQueue::AddToUpdateQueue([visible] { HouseAds::SetBannerVisible(visible); });
    };
    presenters.ConsentForm = [](std::function<void()> done) {
        GlobalActionQueue::AddToUpdateQueue([done = std::move(done)] {
            // The answer itself is dropped: `done` learns only that the form has finished, and it
            // may be empty.
            Consent::ShowForm([done](Consent::Answer) {
                if (done)
                    done();
            });
        });
    };
    presenters.Share = [](const std::string& text) { GlobalActionQueue::AddToUpdateQueue([text] { Share(text); }); };
    return presenters;
}

} // namespace Zintworks::Duomino::ServiceScreens
