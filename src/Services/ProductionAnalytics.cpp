/*
 * Passes events to the device's analytics services, each in a guarded step of its own so that a
 * failure in one does not keep the event from the other. A service that is absent is turned into
 * an exception, so it takes the same path as a failed send. Both sources reach the second service
 * through SendSecond, and the services are looked up anew for each event.
 */
#include "Services/ProductionAnalytics.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Device/Services.hpp"

#include <map>

namespace Zintworks::Duomino {

using Engine::Device::Services;

namespace {

// The map orders the parameters by name, so their original order is lost along with their types.
std::map<std::string, std::string> AsText(const std::vector<ZintTools::AnalyticsParam>& params) {
    std::map<std::string, std::string> text;
    for (const auto& param : params)
        text[param.Name] = param.Text(); // a repeated name keeps the last value
    return text;
}

void SendSecond(const std::string& eventName, const std::map<std::string, std::string>& params) {
    Engine::Log::Guarded("The second analytics service", [&] {
        auto service = Services::Get().SecondAnalytics;
        if (!service)
            throw std::runtime_error("not available");
        service->CustomEvent(eventName, params);
    });
}
} // namespace

void ProductionAnalyticsSource::LogEvent(const std::string& eventName) {
    Engine::Log::Guarded("The analytics service", [&] {
        auto service = Services::Get().Analytics;
        if (!service)
            throw std::runtime_error("not available");
        service->LogEvent(eventName, {});
        Engine::Log::Info("Analytics event sent: {}", eventName);
    });
    // Outside the first guard, so it runs even when the first service was absent or threw.
    SendSecond(eventName, {});
}

void ProductionAnalyticsSource::LogEvent(const std::string& eventName,
                                         const std::vector<ZintTools::AnalyticsParam>& eventParams) {
    Engine::Log::Guarded("The analytics service", [&] {
        auto service = Services::Get().Analytics;
        if (!service)
            throw std::runtime_error("not available");
        std::vector<Engine::Device::AnalyticsValue> typed;
        // The held type decides, not the value: 5 held as a double goes out as a double. Unlike
        // AsText, this keeps the list's order and repeated names.
        for (const auto& param : eventParams) {
            if (auto* whole = std::get_if<long long>(&param.Data))
                typed.push_back({param.Name, *whole});
            else if (auto* number = std::get_if<double>(&param.Data))
                typed.push_back({param.Name, *number});
            else
                typed.push_back({param.Name, param.Text()}); // text, and truth values as True or False
        }
        service->LogEvent(eventName, typed);
        Engine::Log::Info("Analytics event sent: {} with {} parameters", eventName, eventParams.size());
    });
    SendSecond(eventName, AsText(eventParams));
}

void SecondAnalyticsSource::LogEvent(const std::string& eventName) {
    SendSecond(eventName, {});
}

void SecondAnalyticsSource::LogEvent(const std::string& eventName,
                                     const std::vector<ZintTools::AnalyticsParam>& eventParams) {
    SendSecond(eventName, AsText(eventParams));
}

void SecondAnalyticsStarter::OnStart() {
    Engine::Log::Guarded("Starting the second analytics service", [] {
        // An absent service is passed over quietly here; it is reported when an event is sent.
        if (auto service = Services::Get().SecondAnalytics)
            service->Initialize();
    });
}

} // namespace Zintworks::Duomino
