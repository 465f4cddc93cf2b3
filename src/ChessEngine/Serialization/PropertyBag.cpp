/*
 * Stores properties in a vector searched from the front, which keeps the order of first writing
 * and makes each lookup linear in the number of keys.
 */
#include "ChessEngine/Serialization/PropertyBag.hpp"

#include <stdexcept>

namespace ChessEngine::Serialization {

// An existing key has its value replaced in place, even by another type, so keys stay unique and
// keep their position.
void PropertyBag::Set(std::string_view pKey, Value pValue) {
    for (Entry& entry : m_Entries) {
        if (entry.key == pKey) {
            entry.value = std::move(pValue);
            return;
        }
    }
    m_Entries.push_back({std::string(pKey), std::move(pValue)});
}

// The pointer leads into the vector, so a later Set that adds a key may invalidate it.
const PropertyBag::Entry* PropertyBag::Find(std::string_view pKey) const {
    for (const Entry& entry : m_Entries) {
        if (entry.key == pKey)
            return &entry;
    }
    return nullptr;
}

std::vector<std::string> PropertyBag::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_Entries.size());
    for (const Entry& entry : m_Entries)
        keys.push_back(entry.key);
    return keys;
}

// Order counts: the same pairs written in a different order compare unequal.
bool PropertyBag::operator==(const PropertyBag& pOther) const {
    if (m_Entries.size() != pOther.m_Entries.size())
        return false;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        const Entry& a = m_Entries[i];
        const Entry& b = pOther.m_Entries[i];
        if (a.key != b.key || a.value.index() != b.value.index())
            return false;
        // Nested bags are compared by content, since comparing the shared pointers would only test
        // identity. The index check above guarantees that std::get finds the same type.
        if (const auto* bag = std::get_if<std::shared_ptr<const PropertyBag>>(&a.value)) {
            if (!(**bag == *std::get<std::shared_ptr<const PropertyBag>>(b.value)))
                return false;
        } else if (a.value != b.value) {
            return false;
        }
    }
    return true;
}

} // namespace ChessEngine::Serialization
