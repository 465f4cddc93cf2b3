// The app's screens for the stand-ins that show something (house ads, the consent form, the share notice).

#include "App/UI/ServiceOverlay/Presenters.hpp"
#include "App/UI/ServiceOverlay/ShareNotice.hpp"
#include "Platform/Local/Launch.hpp"
#include "Platform/Local/Services/LocalServices.hpp"

namespace Platform {

void InstallAppPresenters() {
    auto screens = Zintworks::Duomino::ServiceScreens::MakePresenters();
    Local::Presenters presenters;
    presenters.FullscreenAd = std::move(screens.FullscreenAd);
    presenters.Banner = std::move(screens.Banner);
    presenters.ConsentForm = std::move(screens.ConsentForm);
    presenters.Share = [notice = std::move(screens.Share)](const std::string& text) {
        if (const auto& sheet = SystemShare(); sheet && sheet(text))
            return;
        if (notice)
            notice(text);
    };
    Local::SetPresenters(std::move(presenters));
    Zintworks::Duomino::ServiceScreens::SetClipboardWriter(Clipboard());
}

} // namespace Platform
