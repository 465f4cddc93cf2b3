/*
 * Finds a customization's values by id in linear scans; in a direct lookup the first of two equal
 * ids wins.
 */
#include "App/Core/CustomizationData.hpp"
#include "App/Core/StoredOption.hpp"

namespace Zintworks::Duomino {

const Customization* CustomizationData::FindCustomizationById(std::string_view id) const {
    for (const Customization& value : Customizations)
        if (value.Id == id)
            return &value;
    return nullptr;
}

std::string CustomizationData::ResolveValueId(std::string_view storedId, std::string_view defaultId) const {
    // The views point into the strings of Customizations, so gathering the ids copies no text.
    std::vector<std::string_view> ids;
    ids.reserve(Customizations.size());
    for (const Customization& value : Customizations)
        ids.push_back(value.Id);
    return ResolveStoredId(storedId, ids, defaultId);
}

} // namespace Zintworks::Duomino
