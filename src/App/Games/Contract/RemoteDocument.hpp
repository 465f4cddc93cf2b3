#pragma once
// A game's remote JSON model, read fresh through the declared model (Systems/RemoteModel.hpp): the highest-priority
// source's document with every field that does not read replaced by its default, or the model's built-in GetDefault()
// when no source is registered or the document cannot be read at all.
//
//     const StacksConfig config = ReadRemoteDocument<StacksConfig>(StacksConfig::KEY);

#include "App/Core/RemoteConfigManager.hpp"

#include <string>

namespace Zintworks::Duomino {

template <class Model>
Model ReadRemoteDocument(const std::string& key) {
    return RemoteConfigManager::GetJson<Model>(key);
}

} // namespace Zintworks::Duomino
