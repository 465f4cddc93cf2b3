/*
 * Maps each style to its face and lip colours, and to a text colour that contrasts with the face.
 */
#include "Engine/Ui/Theme.hpp"

namespace Engine::Ui::Theme {

Swatch SwatchOf(Style style) {
    switch (style) {
    case Style::Primary: return PrimaryAction;
    case Style::Secondary: return SecondaryAction;
    case Style::Blue: return Blue;
    case Style::Red: return Red;
    case Style::Green: return Green;
    case Style::Yellow: return Yellow;
    case Style::Paper: return {Paper, Sand};
    case Style::Night: return {Night, Ink};
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return PrimaryAction;
}

Color TextOn(Style style) {
    switch (style) {
    case Style::Paper:
    case Style::Yellow: return Ink;
    default: return Light;
    }
}

} // namespace Engine::Ui::Theme
