/*
 * Hands analytics events to the current source, either collected in an object and flushed or
 * passed whole to the free function. Both routes drop out early without a source and turn a
 * std::exception from the source into a log line, so analytics cannot stop the caller that way.
 */
#include "App/Core/AnalyticsEvent.hpp"
#include "Systems/Registries.hpp"

namespace Zintworks::Duomino {

void AnalyticsEvent::Append(std::string paramName, ZintTools::AnalyticsParam::Value paramValue) {
    EventParams.emplace_back(std::move(paramName), std::move(paramValue));
}

void AnalyticsEvent::Flush() {
    if (IsFlushed)
        return;
    ZintTools::IAnalyticsSource* source = ZintTools::Analytics::GetSource();
    if (!source)
        return;
    try {
        source->LogEvent(EventName, EventParams);
    } catch (const std::exception& e) {
        Engine::Log::Error("Sending {} failed: {}", EventName, e.what());
    }
    // Reached after a caught exception too, so a failed send counts as sent and is not tried
    // again; only a missing source leaves the event open for a later Flush.
    IsFlushed = true;
}

void LogAnalyticsEvent(const std::string& eventName, const std::vector<ZintTools::AnalyticsParam>& eventParams) {
    ZintTools::IAnalyticsSource* source = ZintTools::Analytics::GetSource();
    if (!source)
        return;
    try {
        source->LogEvent(eventName, eventParams);
    } catch (const std::exception& e) {
        Engine::Log::Error("Sending {} failed: {}", eventName, e.what());
    }
}

} // namespace Zintworks::Duomino
