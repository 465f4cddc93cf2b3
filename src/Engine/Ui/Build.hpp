#pragma once
// The building vocabulary: short calls that make themed UI elements, so that a screen reads like its picture.
//
//     auto& card = Ui::Card(dialog, {.Size = {860, 0}});
//     Ui::Title(card, "PAUSED");
//     auto& row = Ui::Row(card, {.Spacing = 30});
//     QuitButton = Ui::TextButton(row, "Quit", Style::Secondary);
//     ResumeButton = Ui::TextButton(row, "Resume", Style::Primary);
//
// Each call adds one element under its parent (a node, or a component's node) and returns what a screen keeps: the
// node that takes children (cards, rows, columns) or the component (buttons, labels, images). Options are structs
// meant for designated initialisers; what they leave out comes from the theme. Each call opens a Wiring scope, so
// what it builds is created whole. Cards and columns stack their children top to bottom and give labels their
// width; rows sit their children side by side, centred. A size of 0 means "fit the content".

#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Engine/Ui/ScrollView.hpp"
#include "Engine/Ui/TextField.hpp"
#include "Engine/Ui/TextView.hpp"
#include "Engine/Ui/Theme.hpp"

#include <optional>
#include <string_view>

namespace Engine::Ui {

// Where an element goes: under a node, or under a component's node.
struct Parent {
    Parent(Node& node) : At(&node) {}
    Parent(Component& component) : At(&component.GetNode()) {}
    Node* At;
    Node& operator*() const { return *At; }
};

struct CanvasOptions {
    Match MatchMode = Match::Width;
    int SortOrder = 0;
    Node* Camera = nullptr;
    float HalfHeight = Canvas::MenuHalfHeight;
    // Lay the content inside the safe area (the canvas's child "Safe" then holds it).
    bool Safe = true;
};
// A canvas under `parent`; returns the node to build on (its safe area, unless told otherwise).
Node& CanvasRoot(Parent parent, CanvasOptions options = {});

struct DialogOptions {
    Engine::Color Scrim = Theme::Scrim;
};
// A full-screen layer that dims what lies behind and takes every touch; its Group fades it and its Popup shows and
// hides it (once). Put a card in it.
Node& Dialog(Parent parent, DialogOptions options = {});

struct CardOptions {
    // The face's size; a height of 0 fits the content.
    Vec2 Size{860, 0};
    Anchor At = Anchor::Center;
    Vec2 Offset{0, 0};
    Engine::Color Face = Theme::Paper;
    Engine::Color Lip = Theme::Sand;
    // A coloured head across the top with this title (empty: none), in the head's style.
    std::string_view Header;
    Style HeaderStyle = Style::Blue;
    float Padding = Theme::CardPadding;
    float Spacing = Theme::Gap;
};
// A raised card with its lip and shadow; returns the node its content stacks in.
Node& Card(Parent parent, CardOptions options = {});

struct StackOptions {
    float Spacing = Theme::Gap;
    Edges Padding;
    Align Alignment = Align::Center;
    // 0: fit the content along the stack (and, for a row, across it).
    float Size = 0;
};
Node& Row(Parent parent, StackOptions options = {});
Node& Column(Parent parent, StackOptions options = {});
// Empty room in a row or column.
Node& Spacer(Parent parent, float size);

struct LabelOptions {
    float Size = Theme::Type::Body;
    Engine::Color Color = Theme::Ink;
    // The sentence face by default; the display face for numbers and titles.
    bool Display = false;
    TextAlign Align = TextAlign::Center;
    // 0: as wide as the stack it is in allows (wrapping), or its own text when outside a stack.
    float Width = 0;
    // Shrinks to fit one line of Width instead of wrapping.
    bool ShrinkToFit = false;
    Engine::Color Shadow = Colors::Clear;
};
TextView& Label(Parent parent, std::string_view text, LabelOptions options = {});

struct TitleOptions {
    float Size = Theme::Type::Title;
    Engine::Color Color = Theme::Ink;
};
TextView& Title(Parent parent, std::string_view text, TitleOptions options = {});

struct ButtonOptions {
    // 0: the label's width and padding (never under a touch target).
    float Width = 0;
    float Height = Theme::ButtonHeight;
    float TextSize = Theme::Type::Button;
    // A picture before the label.
    Picture Icon;
};
Button& TextButton(Parent parent, std::string_view text, Style style = Style::Primary, ButtonOptions options = {});

struct IconButtonOptions {
    float Size = Theme::IconButtonSize;
    float IconSize = Theme::IconSize;
    // Square with round corners instead of round.
    bool Square = false;
};
Button& IconButton(Parent parent, const Picture& icon, Style style = Style::Paper, IconButtonOptions options = {});

struct ImageOptions {
    // 0: the sprite's own size.
    Vec2 Size{0, 0};
    Engine::Color Tint = Colors::White;
    bool PreserveAspect = true;
};
ImageView& Image(Parent parent, const Picture& picture, ImageOptions options = {});

struct PillOptions {
    Picture Icon;
    Engine::Color Face = Theme::Night;
    Engine::Color Text = Theme::Light;
    float TextSize = Theme::Type::Number;
};
// A rounded counter (coins, a reward): an optional picture and a number.
TextView& Pill(Parent parent, std::string_view text, PillOptions options = {});

struct TextInputOptions {
    std::string_view Placeholder;
    int MaxLength = 0;
    float Width = 0; // 0: the stack's width
    float TextSize = Theme::Type::Body;
};
// A one-line text input in a sand well.
TextField& TextInput(Parent parent, TextInputOptions options = {});

struct ScrollOptions {
    Vec2 Size{0, 0}; // 0: fill the parent
    bool Horizontal = false;
    float Spacing = Theme::Gap;
    Edges Padding;
};
// A clipped scroll view whose content is a column (or a row, across) that fits its children.
ScrollView& Scroll(Parent parent, ScrollOptions options = {});

// The element a vocabulary call made, placed in its parent when that is no stack.
void Place(Node& node, Anchor anchor, Vec2 offset = {0, 0});

} // namespace Engine::Ui
