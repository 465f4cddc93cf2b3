/*
 * Hands a default to a source by visiting the variant and choosing the add call from the held
 * type.
 */
#include "App/Core/RemoteDefault.hpp"

namespace Zintworks::Duomino {

void RemoteDefault::AddTo(ZintTools::IRemoteConfigSource& source) const {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The branches need if constexpr, since value() compiles only for a DocumentMaker. The
            // final else takes whatever type is not named above it.
            if constexpr (std::is_same_v<T, bool>)
                source.AddBool(Key, value);
            else if constexpr (std::is_same_v<T, int>)
                source.AddInt(Key, value);
            else if constexpr (std::is_same_v<T, float>)
                source.AddFloat(Key, value);
            else if constexpr (std::is_same_v<T, double>)
                source.AddDouble(Key, value);
            else if constexpr (std::is_same_v<T, std::string>)
                source.AddString(Key, value);
            else
                source.AddJsonDocument(Key, value());
        },
        Default);
}

} // namespace Zintworks::Duomino
