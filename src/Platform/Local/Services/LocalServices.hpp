#pragma once
// Working local stand-ins for the outside services, so the whole game runs with nothing leaving the device:
// - remote configuration from a JSON file (the operator edits it), fetched asynchronously;
// - the two analytics services and the crash reporter as size-capped JSON-lines files in the data folder;
// - ads as house ads of the collection, drawn by a presenter the app provides;
// - consent with an optional form, notifications delivered while the app runs, share to a clipboard, and links and
//   the review prompt in the system's browser, started without a shell.
// Each can be told to fail or to stay silent, for tests.

#include "Engine/Device/Services.hpp"

#include <functional>
#include <string>

namespace Platform::Local {

using Engine::Json;
namespace Device = Engine::Device;

// How each stand-in behaves; the first of each choice is the default.
struct ServiceModes {
    std::string Ads = "ok";                // ok | no-fill | silent | show-fails
    std::string Remote = "ok";             // ok | fails | silent
    std::string Consent = "not-required";  // not-required | required | fails | silent
    std::string Check = "ok";              // ok | fails | silent
    std::string Notifications = "granted"; // granted | denied

    // Reads {"ads": "...", ...}; false with the reason for an unknown key or value.
    static bool Parse(const Json& document, ServiceModes& modes, std::string& error);
};

// What the app supplies for the stand-ins that show something.
struct Presenters {
    // Shows a full-screen house ad; `closed(rewardEarned)` when the player closes it. Rewarded ads pay after 5 s.
    std::function<void(bool rewarded, std::function<void()> opened, std::function<void(bool earned)> closed)>
        FullscreenAd;
    // Shows or hides the house banner.
    std::function<void(bool visible)> Banner;
    // Shows the consent form; `done()` when the player answered.
    std::function<void(std::function<void()> done)> ConsentForm;
    // Puts text on the clipboard and tells the player so (desktop); the default only logs.
    std::function<void(const std::string& text)> Share;
};

struct LocalOptions {
    ServiceModes Modes;
    // The remote values: a file holding one JSON object, key to value. Empty or missing: nothing delivered.
    std::string RemoteFile;
    // Where the JSON-lines files go (the data folder).
    std::string DataFolder;
    // Each JSON-lines file is kept below this size; the older half moves to NAME.1.
    std::size_t LogCapBytes = 1 << 20;
    // Links and the review prompt open in the browser (off in the driver and tests: they are only logged).
    bool OpenBrowser = true;
    // The store page the review prompt opens.
    std::string ReviewAddress;
};

// Builds the stand-ins and installs them as the device's services.
void InstallLocalServices(const LocalOptions& options);
// The app's presenters (called once the app is up; until then ads show nothing and fail to show).
void SetPresenters(Presenters presenters);

// Every analytics event the first service received, for the driver's "events" request.
int OnAnalyticsEvent(std::function<void(const std::string& name, const std::vector<Device::AnalyticsValue>&)> listener);

// The notifications due now are delivered at this call; the runtime calls it each frame.
void DeliverDueNotifications();

} // namespace Platform::Local
