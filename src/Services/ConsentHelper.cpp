#include "Services/ConsentHelper.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Device/Services.hpp"

namespace Zintworks::Duomino {

namespace {
std::shared_ptr<ConsentHelper::Result>& Current() {
    static auto result = std::make_shared<ConsentHelper::Result>();
    return result;
}

// Test devices for development builds that ask with debug on; the shipped app never does.
const std::vector<std::string> DebugTestDevices = {"DUOMINO-TEST-DEVICE-1", "DUOMINO-TEST-DEVICE-2"};
} // namespace

std::shared_ptr<ConsentHelper::Result> ConsentHelper::Load(bool reset, bool debug) {
    auto result = Current();
    auto service = Engine::Device::Services::Get().Consent;
    if (!service) {
        Engine::Log::Error("No consent service.");
        result->Completed = true;
        return result;
    }
    try {
        if (reset)
            service->Reset();
        service->RequestUpdate(debug, debug ? DebugTestDevices : std::vector<std::string>{},
                               [result, service](Engine::Device::Error error) {
                                   if (error) {
                                       Engine::Log::Error("Consent update failed: {}", *error);
                                       result->Completed = true;
                                       return;
                                   }
                                   service->LoadAndShowFormIfRequired([result](Engine::Device::Error formError) {
                                       if (formError)
                                           Engine::Log::Error("Consent form failed: {}", *formError);
                                       else
                                           Engine::Log::Info("Consent result completed.");
                                       result->Completed = true;
                                   });
                               });
    } catch (const std::exception& e) {
        Engine::Log::Error("Consent failed: {}", e.what());
        result->Completed = true;
    }
    return result;
}

} // namespace Zintworks::Duomino
