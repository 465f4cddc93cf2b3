#pragma once
// A one-line text input. A tap focuses it and asks the host for its keyboard; a press anywhere else, or Submit,
// lets it go. The host hands typed text to Keyboard on the main thread; the focused field takes it.
//
// What comes in is outside input: it is checked as UTF-8 (bad bytes are dropped), control characters and line
// breaks are dropped, MaxLength counts characters (code points), and Accept can narrow what a field takes (digits for
// a code, say). Text set by code goes through the same checks.

#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/Signal.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace Engine::Ui {

class TextField;

// The host's side of text entry.
class Keyboard {
public:
    // Typed text (UTF-8), a delete of the character before the caret, and the keyboard's done key.
    static void Type(std::string_view text);
    static void Backspace();
    static void Submit();
    // Told true when a field takes focus and false when none has it any more, to show or hide the host's keyboard.
    static void SetHostListener(std::function<void(bool shown)> listener);
    static TextField* Focused();
};

class TextView;

class TextField final : public Component, public PointerClickHandler {
public:
    // The label that shows the text (plain, never rich: what is typed is shown as typed), or the placeholder in its
    // colour, with a blinking caret while focused.
    Ref<TextView> Label;
    Color TextColor = Colors::Black;
    Color PlaceholderColor = Color::Rgba(0, 0, 0, 0.45f);
    float CaretBlinkSeconds = 0.5f;
    std::string Placeholder;
    // 0: no limit.
    int MaxLength = 0;
    std::function<bool(char32_t)> Accept;
    Signal<const std::string&> OnChanged;
    Signal<const std::string&> OnSubmitted;

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // What a label shows: the text, or the placeholder while it is empty.
    const std::string& Shown() const { return text_.empty() ? Placeholder : text_; }
    int Length() const { return length_; }

    void Focus();
    void Blur();
    bool IsFocused() const;
    void Insert(std::string_view text);
    void Backspace();
    void Submit();

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void ShowInLabel();

    std::string text_;
    int length_ = 0;
    float blink_ = 0;
};

namespace Utf8 {
// Decodes UTF-8, dropping bytes that are not valid (overlong forms, surrogates, values past U+10FFFF, stray bytes).
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t code);
} // namespace Utf8

} // namespace Engine::Ui
