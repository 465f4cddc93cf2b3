#pragma once
// One remote-configuration key with its built-in default, as the core, a meta-game feature or a game hands it over
// for the table of defaults (RemoteConfigManager::InitDefaults). A document's default is made fresh from its model's
// GetDefault() each time it is registered. A number declares the range it may take, a document its model's ranges
// (Systems/RemoteModel.hpp): a delivered value outside them is logged once and the default answers.
//
//     RemoteDefault::Of("RED_HANDS_SCORE_TO_WIN", 3, 1, 99)
//     RemoteDefault::Document<StacksConfig>("STACKS_CONFIG")

#include "Engine/Core/Json.hpp"
#include "Systems/Registries.hpp"
#include "Systems/RemoteModel.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace Zintworks::Duomino {

struct RemoteDefault {
    using DocumentMaker = std::function<Engine::Json()>;
    using Value = std::variant<bool, int, float, double, std::string, DocumentMaker>;

    std::string Key;
    Value Default;
    // A number's range; none for the type's own.
    std::optional<ZintTools::RemoteRange> Range;
    // A document's: its model's ranges, and its read through the model from the current source, as JSON.
    ZintTools::RemoteRanges DocumentRanges;
    DocumentMaker ReadThroughModel;

    static RemoteDefault Of(std::string key, bool value) { return {std::move(key), value}; }
    static RemoteDefault Of(std::string key, int value, int min, int max) {
        return {std::move(key), value, ZintTools::RemoteRange{{}, double(min), double(max)}};
    }
    static RemoteDefault Of(std::string key, float value, float min, float max) {
        return {std::move(key), value, ZintTools::RemoteRange{{}, min, max}};
    }
    static RemoteDefault Of(std::string key, double value, double min, double max) {
        return {std::move(key), value, ZintTools::RemoteRange{{}, min, max}};
    }
    static RemoteDefault Of(std::string key, std::string value) { return {std::move(key), std::move(value)}; }
    static RemoteDefault Of(std::string key, const char* value) { return {std::move(key), std::string(value)}; }
    template <class Model>
    static RemoteDefault Document(std::string key) {
        RemoteDefault entry{key, DocumentMaker([] { return Engine::Json(Model::GetDefault()); })};
        entry.DocumentRanges = ZintTools::RangesOf<Model>();
        entry.ReadThroughModel = [key] {
            if (ZintTools::RemoteConfig::GetSourceCount() == 0)
                return Engine::Json(Model::GetDefault());
            return Engine::Json(ZintTools::RemoteConfig::GetJson<Model>(key, Model::GetDefault));
        };
        return entry;
    }

    bool IsDocument() const { return std::holds_alternative<DocumentMaker>(Default); }
    // Registers the default on `source` with the add operation of its type.
    void AddTo(ZintTools::IRemoteConfigSource& source) const;
};

} // namespace Zintworks::Duomino
