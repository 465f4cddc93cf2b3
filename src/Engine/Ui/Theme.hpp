#pragma once
// The look in one place: colours, type sizes, radii and the measures of a 1080-unit canvas. Faces are what shows;
// lips are the darker edge under whatever can be pressed. The shapes are the shared art's white, tintable sprites,
// nine-sliced at the radii below.

#include "Engine/Core/Math.hpp"

#include <cstdint>

namespace Engine::Ui {

struct Swatch {
    Color Face;
    Color Lip;
};

// What a button or a card is dressed in.
enum class Style {
    Primary,   // the main action (orange)
    Secondary, // the other action (violet)
    Blue,
    Red,
    Green,
    Yellow,
    Paper, // a light button on a dark ground
    Night, // a dark button on a light ground
};

namespace Theme {

constexpr Color Rgb(std::uint32_t hex, float alpha = 1) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

// Player colours; what players own.
inline constexpr Swatch Blue{Rgb(0x2F8CFF), Rgb(0x1B63C9)};
inline constexpr Swatch Red{Rgb(0xFF4D5E), Rgb(0xCE2A43)};
inline constexpr Swatch Green{Rgb(0x2FC56F), Rgb(0x1A9651)};
inline constexpr Swatch Yellow{Rgb(0xFFC22E), Rgb(0xDB950B)};
// Actions.
inline constexpr Swatch PrimaryAction{Rgb(0xFF8A2B), Rgb(0xDB6410)};
inline constexpr Swatch SecondaryAction{Rgb(0x7B5CFF), Rgb(0x5A3CDB)};
// Grounds and text.
inline constexpr Color Ink = Rgb(0x25224A);   // text, shadows, scrims
inline constexpr Color Night = Rgb(0x35306E); // bars, dark grounds
inline constexpr Color Paper = Rgb(0xFFF6E8); // pages, cards
inline constexpr Color Sand = Rgb(0xF1E2C8);  // wells, card lips
inline constexpr Color Muted = Rgb(0x7A7499); // quiet text
inline constexpr Color Light = Rgb(0xFFFFFF);
// A soft shadow under raised shapes, and the scrim behind a dialog.
inline constexpr Color Shadow = Rgb(0x25224A, 0.22f);
inline constexpr Color Scrim = Rgb(0x25224A, 0.6f);

// Measures, in canvas units.
inline constexpr float Margin = 48;
inline constexpr float Lip = 14;
inline constexpr float ButtonRadius = 44;
inline constexpr float CardRadius = 64;
inline constexpr float MinTouch = 120;
inline constexpr float Gap = 30;           // between buttons, between a card's parts
inline constexpr float CardPadding = 56;   // inside a card
inline constexpr float ButtonHeight = 140; // a text button's face (its lip adds Lip)
inline constexpr float ButtonPadding = 64; // either side of a button's label
inline constexpr float IconButtonSize = 128;
inline constexpr float IconSize = 72;
// The soft shadow's sprite reaches this far beyond the shape it shadows, and sits this far below it.
inline constexpr float ShadowSpread = 40;
inline constexpr float ShadowDrop = 12;

// Type sizes (em sizes in canvas units). Nothing smaller than Small.
namespace Type {
inline constexpr float Display = 110; // a result: "BLUE WINS!"
inline constexpr float Title = 80;    // a dialog's title
inline constexpr float Heading = 56;  // a section or a row
inline constexpr float Button = 56;
inline constexpr float Number = 64; // counters, prices
inline constexpr float Body = 44;   // sentences
inline constexpr float Small = 36;  // the least that is ever shown
} // namespace Type

// Fonts of the shared set: the rounded display face for titles, numbers and buttons; the sentence face.
inline constexpr const char* DisplayFont = "LilitaOne";
inline constexpr const char* TextFont = "NunitoExtraBold";

Swatch SwatchOf(Style style);
// The text colour that reads on a style's face.
Color TextOn(Style style);

} // namespace Theme
} // namespace Engine::Ui

namespace Engine {
// Styles read as `Style::Primary` in screens written in the engine's namespace.
using Ui::Style;
} // namespace Engine
