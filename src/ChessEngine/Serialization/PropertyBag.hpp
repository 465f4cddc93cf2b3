#pragma once
// A small key-value container with typed values and nested bags, which the snapshot records write themselves into
// and read themselves back from. Keys keep the order they were first written in. Reading a missing key throws
// std::out_of_range; reading a key as the wrong type throws std::invalid_argument.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ChessEngine::Serialization {

class PropertyBag {
public:
    void SetBool(std::string_view pKey, bool pValue) { Set(pKey, pValue); }
    void SetInt(std::string_view pKey, std::int32_t pValue) { Set(pKey, pValue); }
    void SetString(std::string_view pKey, std::string pValue) { Set(pKey, std::move(pValue)); }
    void SetBag(std::string_view pKey, PropertyBag pValue) {
        Set(pKey, std::make_shared<const PropertyBag>(std::move(pValue)));
    }

    bool GetBool(std::string_view pKey) const { return Get<bool>(pKey); }
    std::int32_t GetInt(std::string_view pKey) const { return Get<std::int32_t>(pKey); }
    const std::string& GetString(std::string_view pKey) const { return Get<std::string>(pKey); }
    const PropertyBag& GetBag(std::string_view pKey) const { return *Get<std::shared_ptr<const PropertyBag>>(pKey); }

    bool Has(std::string_view pKey) const { return Find(pKey) != nullptr; }
    std::vector<std::string> Keys() const;
    std::size_t Size() const { return m_Entries.size(); }

    bool operator==(const PropertyBag& pOther) const;

private:
    // Nested bags are immutable once stored, so copies of a bag may share them.
    using Value = std::variant<bool, std::int32_t, std::string, std::shared_ptr<const PropertyBag>>;
    struct Entry {
        std::string key;
        Value value;
    };

    void Set(std::string_view pKey, Value pValue);
    const Entry* Find(std::string_view pKey) const;

    template <typename T>
    const T& Get(std::string_view pKey) const {
        const Entry* entry = Find(pKey);
        if (entry == nullptr)
            throw std::out_of_range("No property '" + std::string(pKey) + "'");
        const T* value = std::get_if<T>(&entry->value);
        if (value == nullptr)
            throw std::invalid_argument("Property '" + std::string(pKey) + "' has another type");
        return *value;
    }

    std::vector<Entry> m_Entries;
};

} // namespace ChessEngine::Serialization
