#pragma once
// Reading a stored option id (a board size, theme, skin or map a game saved): an id that the running version does not
// define reads as the default, or as the first known id when the default is not known either. The stored text is
// never rewritten here, so a later version that defines the id again finds the player's choice.
//
//     const std::string theme = ResolveStoredId(Persisted.Theme.Value(), ThemeIds, "CLASSIC");

#include <string>
#include <string_view>

namespace Zintworks::Duomino {

template <class Range>
std::string ResolveStoredId(std::string_view stored, const Range& knownIds, std::string_view defaultId) {
    bool defaultKnown = false, any = false;
    std::string first;
    for (const auto& id : knownIds) {
        const std::string_view view(id);
        if (view == stored)
            return std::string(stored);
        defaultKnown = defaultKnown || view == defaultId;
        if (!any) {
            first = std::string(view);
            any = true;
        }
    }
    return defaultKnown ? std::string(defaultId) : first;
}

} // namespace Zintworks::Duomino
