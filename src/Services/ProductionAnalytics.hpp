#pragma once
// Analytics of the shipped app: every event goes to both analytics services, typed to the first and as text to the
// second. A failure of either is logged and never stops the other or reaches the caller.

#include "Engine/Scene/Component.hpp"
#include "Systems/Sources.hpp"

namespace Zintworks::Duomino {

class ProductionAnalyticsSource final : public ZintTools::IAnalyticsSource {
public:
    void Init() override {}
    int GetPriority() const override { return ZintTools::ZintSystems::PRODUCTION_PRIORITY; }
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const std::vector<ZintTools::AnalyticsParam>& eventParams) override;
};

// The second service alone (the app sends through ProductionAnalyticsSource; this one is kept for tools).
class SecondAnalyticsSource final : public ZintTools::IAnalyticsSource {
public:
    void Init() override {}
    int GetPriority() const override { return ZintTools::ZintSystems::PRODUCTION_PRIORITY; }
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const std::vector<ZintTools::AnalyticsParam>& eventParams) override;
};

// Starts the second analytics service when its scene starts.
class SecondAnalyticsStarter final : public Engine::Component {
protected:
    void OnStart() override;
};

} // namespace Zintworks::Duomino
