#pragma once
// A game's remote JSON model, read fresh: the highest-priority source's document, or the model's built-in
// GetDefault() when no source is registered or the text cannot be read.
//
//     const StacksConfig config = ReadRemoteDocument<StacksConfig>(StacksConfig::KEY);

#include "Systems/Registries.hpp"

#include <string>

namespace Zintworks::Duomino {

template <class Model>
Model ReadRemoteDocument(const std::string& key) {
    if (ZintTools::RemoteConfig::GetSourceCount() > 0)
        if (auto* source = ZintTools::RemoteConfig::GetSource())
            if (auto model = source->GetJson<Model>(key))
                return *model;
    return Model::GetDefault();
}

} // namespace Zintworks::Duomino
