#pragma once
// One remote-configuration key with its built-in default, as the core, a meta-game feature or a game hands it over
// for the table of defaults (RemoteConfigManager::InitDefaults). A document's default is made fresh from its model's
// GetDefault() each time it is registered.
//
//     RemoteDefault::Of("RED_HANDS_SCORE_TO_WIN", 3)
//     RemoteDefault::Document<StacksConfig>("STACKS_CONFIG")

#include "Engine/Core/Json.hpp"
#include "Systems/Sources.hpp"

#include <functional>
#include <string>
#include <variant>

namespace Zintworks::Duomino {

struct RemoteDefault {
    using DocumentMaker = std::function<Engine::Json()>;
    using Value = std::variant<bool, int, float, double, std::string, DocumentMaker>;

    std::string Key;
    Value Default;

    static RemoteDefault Of(std::string key, bool value) { return {std::move(key), value}; }
    static RemoteDefault Of(std::string key, int value) { return {std::move(key), value}; }
    static RemoteDefault Of(std::string key, float value) { return {std::move(key), value}; }
    static RemoteDefault Of(std::string key, double value) { return {std::move(key), value}; }
    static RemoteDefault Of(std::string key, std::string value) { return {std::move(key), std::move(value)}; }
    static RemoteDefault Of(std::string key, const char* value) { return {std::move(key), std::string(value)}; }
    template <class Model>
    static RemoteDefault Document(std::string key) {
        return {std::move(key), DocumentMaker([] { return Engine::Json(Model::GetDefault()); })};
    }

    bool IsDocument() const { return std::holds_alternative<DocumentMaker>(Default); }
    // Registers the default on `source` with the add operation of its type.
    void AddTo(ZintTools::IRemoteConfigSource& source) const;
};

} // namespace Zintworks::Duomino
