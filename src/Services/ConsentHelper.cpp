/*
 * Runs the consent flow as a chain of callbacks: an information update first, then the form if one
 * is required. Load can return before the chain has ended, so a caller watches Completed on the
 * shared result. A missing service, a reported error, an exception and the normal end each set
 * that flag, because a path that left it false would keep a waiting caller waiting.
 */
#include "Services/ConsentHelper.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Device/Services.hpp"
#include "Services/Deployment.hpp"

namespace Zintworks::Duomino {

namespace {
std::shared_ptr<ConsentHelper::Result>& Current() {
    static auto result = std::make_shared<ConsentHelper::Result>();
    return result;
}

} // namespace

std::shared_ptr<ConsentHelper::Result> ConsentHelper::Load(bool reset, bool debug) {
    // Repeated calls share this object, and a Completed left true by an earlier call is not
    // cleared, even with reset.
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
        // The test devices are a development aid from the deployment settings; the shipped app never asks with debug.
        service->RequestUpdate(debug, debug ? DeploymentSettings::Get().ConsentTestDevices : std::vector<std::string>{},
                               [result, service](Engine::Device::Error error) {
                                   if (error) {
                                       Engine::Log::Error("Consent update failed: {}", *error);
                                       result->Completed = true;
                                       return;
                                   }
                                   // The form is requested only after the update succeeded; a form
                                   // error is logged but still ends the flow.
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
