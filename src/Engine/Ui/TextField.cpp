/*
 * One shared state holds the focused field and the host's listener, and the Keyboard functions
 * pass input on to that field. Insert and Backspace build a whole new text and give it to SetText,
 * the one place that filters characters, counts them and raises OnChanged. An edit leaves the
 * label alone; OnFrame rewrites it, caret included.
 */
#include "Engine/Ui/TextField.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/TextView.hpp"

namespace Engine::Ui {

namespace {
struct KeyboardState {
    Ref<TextField> Focused;
    std::function<void(bool)> Host;
};
KeyboardState& State() {
    static KeyboardState state;
    return state;
}

// Refuses the C0 controls, DELETE, the C1 block and the Unicode line and paragraph separators;
// U+00A0, just past C1, is allowed.
bool Printable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0x2028 && c != 0x2029;
}
} // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        // least is the smallest code a sequence of this length may carry: C0 80 decodes to 0,
        // below 0x80, and is dropped as overlong.
        char32_t code = 0, least = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, least = 0x10000;
        } else {
            ++i; // a stray continuation byte or an invalid lead
            continue;
        }
        // A sequence cut off by the end of the text fails here, before a byte past the end is
        // read. For C3 A9, code starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only the lead is skipped, so a good character right after it survives: E2 41 still
            // gives 'A'.
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            continue;
        out.push_back(code);
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void Keyboard::Type(std::string_view text) {
    if (TextField* field = Focused())
        field->Insert(text);
}

void Keyboard::Backspace() {
    if (TextField* field = Focused())
        field->Backspace();
}

void Keyboard::Submit() {
    if (TextField* field = Focused())
        field->Submit();
}

void Keyboard::SetHostListener(std::function<void(bool)> listener) {
    State().Host = std::move(listener);
}

TextField* Keyboard::Focused() {
    TextField* field = State().Focused.Get();
    return field && field->IsActiveAndEnabled() ? field : nullptr;
}

void TextField::OnCreate() {
    RectOf(GetNode());
}

void TextField::OnDisable() {
    // Blur comes first so that ShowInLabel finds no focus and leaves no caret behind.
    Blur();
    ShowInLabel();
}

void TextField::OnFrame() {
    blink_ += Time::RealDelta();
    ShowInLabel();
}

void TextField::ShowInLabel() {
    TextView* label = Label.Get();
    if (!label)
        return;
    label->Settings.Rich = false;
    // The caret shows in even blink periods: at 0.5 s each it is on at 0.3 s, off at 0.7 s and on
    // at 1.2 s. A period of zero or less means no caret and no division.
    const bool caret = IsFocused() && CaretBlinkSeconds > 0 && static_cast<long>(blink_ / CaretBlinkSeconds) % 2 == 0;
    label->SetText(text_.empty() && !caret ? Placeholder : text_ + (caret ? "|" : ""));
    label->Tint = text_.empty() && !caret ? PlaceholderColor : TextColor;
}

void TextField::SetText(std::string_view text) {
    const std::string before = text_;
    text_.clear();
    length_ = 0;
    for (char32_t c : Utf8::Decode(text)) {
        // Refused characters do not use up MaxLength: with digits only and a limit of 3, "1a234"
        // gives "123".
        if (!Printable(c) || (Accept && !Accept(c)) || (MaxLength > 0 && length_ >= MaxLength))
            continue;
        Utf8::Append(text_, c);
        ++length_;
    }
    if (text_ != before)
        OnChanged(text_);
}

void TextField::Insert(std::string_view text) {
    SetText(text_ + std::string(text));
}

void TextField::Backspace() {
    std::u32string codes = Utf8::Decode(text_);
    if (codes.empty())
        return;
    codes.pop_back();
    std::string shorter;
    for (char32_t c : codes)
        Utf8::Append(shorter, c);
    SetText(shorter);
}

void TextField::Submit() {
    // Listeners run before focus goes; if one focuses another field, Blur finds this one no longer
    // focused and the keyboard stays up.
    OnSubmitted(text_);
    Blur();
}

void TextField::Focus() {
    if (!IsActiveAndEnabled() || !Group::InteractableAt(GetNode()))
        return;
    auto& state = State();
    // Read before the new field takes over: moving from one field to another does not tell the
    // host again.
    const bool wasShown = state.Focused.Get() != nullptr;
    state.Focused = this;
    blink_ = 0;
    if (!wasShown && state.Host)
        state.Host(true);
}

void TextField::Blur() {
    auto& state = State();
    if (state.Focused.Get() != this)
        return;
    state.Focused.Reset();
    if (state.Host)
        state.Host(false);
}

bool TextField::IsFocused() const {
    return State().Focused.Get() == this;
}

void TextField::OnPointerClick(PointerEvent&) {
    Focus();
}

} // namespace Engine::Ui
