#pragma once
// The remote-configuration source of the shipped app: local defaults for every key, answered over by the values the
// device's remote-configuration service delivered. A delivered value that cannot be read as the asked type is logged
// and the default answers.

#include "Systems/Sources.hpp"

#include <map>

namespace Zintworks::Duomino {

class ProductionRemoteConfigSource final : public ZintTools::IRemoteConfigSource {
public:
    // The fetch chain: empty in-service defaults, a fresh fetch, activation, then `onInitCompleted` with whether
    // both steps succeeded. The chain continues on the main thread.
    void Init(ZintTools::BoolCallback onInitCompleted) override;
    bool IsInitCalled() const override { return initCalled_; }
    int GetPriority() const override { return ZintTools::ZintSystems::PRODUCTION_PRIORITY; }

    void AddBool(const std::string& id, bool value) override { AddDefault(id, value); }
    bool GetBool(const std::string& id) override;
    void AddInt(const std::string& id, int value) override { AddDefault(id, static_cast<long long>(value)); }
    int GetInt(const std::string& id) override;
    void AddFloat(const std::string& id, float value) override { AddDefault(id, static_cast<double>(value)); }
    float GetFloat(const std::string& id) override;
    void AddDouble(const std::string& id, double value) override { AddDefault(id, value); }
    double GetDouble(const std::string& id) override;
    void AddString(const std::string& id, const std::string& value) override { AddDefault(id, value); }
    std::string GetString(const std::string& id) override;
    void AddJsonDocument(const std::string& id, const Engine::Json& value) override { AddDefault(id, value.dump()); }
    // A malformed delivered document is logged and the key's local default is read instead; none (null) only for a
    // key that has no default.
    Engine::Json GetJsonDocument(const std::string& id) override;
    Engine::Json GetJsonDefault(const std::string& id) override;

private:
    void AddDefault(const std::string& id, Engine::Json value);
    // The delivered value of `id`, if the service holds one.
    std::optional<Engine::Json> Delivered(const std::string& id);
    const Engine::Json& Default(const std::string& id) const;

    std::map<std::string, Engine::Json> defaults_;
    bool initCalled_ = false;
};

} // namespace Zintworks::Duomino
