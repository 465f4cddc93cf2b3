#pragma once
// One analytics event under construction: a name in UPPER_SNAKE_CASE and typed parameters added one by one, sent at
// most once. The match flow builds the two match events so that a game can add its own parameters before they go.
// Main thread.

#include "Systems/Sources.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace Zintworks::Duomino {

class AnalyticsEvent {
public:
    explicit AnalyticsEvent(std::string eventName) : EventName(std::move(eventName)) {}
    AnalyticsEvent(std::string eventName, std::vector<ZintTools::AnalyticsParam> eventParams)
        : EventName(std::move(eventName)), EventParams(std::move(eventParams)) {}

    std::string EventName;
    std::vector<ZintTools::AnalyticsParam> EventParams;
    bool IsFlushed = false;

    // Appends a parameter, also after the event was sent (it then never goes out). Whole numbers go as integers,
    // other numbers as floating point, truth values as such and everything else as text.
    template <class T>
    void AddParam(std::string paramName, const T& paramValue) {
        using Value = ZintTools::AnalyticsParam::Value;
        if constexpr (std::is_same_v<T, Value> || std::is_same_v<T, bool>)
            Append(std::move(paramName), Value(paramValue));
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            Append(std::move(paramName), Value(static_cast<long long>(paramValue)));
        else if constexpr (std::is_floating_point_v<T>)
            Append(std::move(paramName), Value(static_cast<double>(paramValue)));
        else
            Append(std::move(paramName), Value(std::string(paramValue)));
    }
    // Sends through the current analytics source and marks the event sent; a sent event is not sent again. With no
    // source the registry logs its error and the event stays unsent.
    void Flush();

private:
    void Append(std::string paramName, ZintTools::AnalyticsParam::Value paramValue);
};

// Sends an event at once through the current analytics source, guarded: a missing source or a throwing one is logged.
void LogAnalyticsEvent(const std::string& eventName, const std::vector<ZintTools::AnalyticsParam>& eventParams);

} // namespace Zintworks::Duomino
