#pragma once
// What the app hands the device's local service stand-ins so that they show something: house ads, the banner, the
// consent form and the share notice. Each entry may be called from any thread (the consent service answers on a
// worker); it posts its work to the main thread, and the callbacks it is given run there.

#include <functional>
#include <string>

namespace Zintworks::Duomino::ServiceScreens {

struct ServicePresenters {
    std::function<void(bool rewarded, std::function<void()> opened, std::function<void(bool earned)> closed)>
        FullscreenAd;
    std::function<void(bool visible)> Banner;
    std::function<void(std::function<void()> done)> ConsentForm;
    std::function<void(const std::string& text)> Share;
};

// The presenters over the overlay screens. The host passes their members to the stand-ins as they are.
ServicePresenters MakePresenters();

} // namespace Zintworks::Duomino::ServiceScreens
