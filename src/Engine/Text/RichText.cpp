/*
 * Turns tagged UTF-8 into a flat list of styled characters, and code points back into UTF-8.
 * ParseRichText walks the text once: at a '<' it asks ReadTag for a tag, and when there is none
 * the '<' is decoded by NextCodePoint like any other character. Tags produce no output; they
 * change a running state that is copied into each character that follows. PlainText runs the same
 * parser and keeps just the codes, so it agrees with what a layout of the rich text shows.
 */
#include "Engine/Text/RichText.hpp"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace Engine {

// Needs at < text.size(), since the lead byte is read unchecked. Every path moves `at` on by at
// least one byte, which is what ends the callers' loops. Example: E2 82 AC gives 0x2, then 0x82,
// then 0x20AC, and `at` grows by 3.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        // A cut-off or broken sequence consumes its lead byte alone, so the byte that broke it is
        // decoded afresh and a valid character there is not swallowed.
        if (at + i >= text.size() || (byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // From here the sequence is complete, so a rejected value costs its whole length and yields
    // one U+FFFD: C0 80 decodes to 0, below the two-byte minimum 0x80.
    at += static_cast<std::size_t>(extra) + 1;
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    if (code < minimum[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0xFFFD;
    return code;
}

// Expects a code no greater than 0x10FFFF, which NextCodePoint guarantees. Example: 0xE9 becomes
// C3 (0xC0 | 3) and A9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

namespace {

enum class TagKind { Bold, Sub, Size, Alpha, Color };

// Number holds the size or percentage for Size and a 0 to 1 opacity for Alpha; Value is used by
// Color. Length counts both angle brackets, so adding it to the position lands just after the tag.
struct Tag {
    TagKind Kind;
    bool Closing = false;
    float Number = 0;
    bool Percent = false;
    Color Value;
    std::size_t Length = 0;
};

// Takes '#' with six or eight hex digits, or one of the names below, matched exactly and
// case-sensitively. The digits are checked here, before Color::Hex sees them.
std::optional<Color> ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        if (value.size() != 7 && value.size() != 9)
            return std::nullopt;
        for (char c : value.substr(1))
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
        return Color::Hex(std::string(value).c_str());
    }
    struct Named {
        std::string_view Name;
        Color Value;
    };
    static const Named names[] = {{"white", Colors::White},
                                  {"black", Colors::Black},
                                  {"red", Color::Rgba(1, 0, 0)},
                                  {"green", Color::Rgba(0, 1, 0)},
                                  {"blue", Color::Rgba(0, 0, 1)},
                                  {"yellow", Color::Rgba(1, 0.92f, 0.016f)},
                                  {"orange", Color::Rgba(1, 0.5f, 0)},
                                  {"purple", Color::Rgba(0.63f, 0.13f, 0.94f)}};
    for (const Named& named : names)
        if (named.Name == value)
            return named.Value;
    return std::nullopt;
}

// The whole string must be a number from 0 to 10000, so "12px" fails because strtof stops early.
// The copy supplies the terminator that a string_view lacks.
std::optional<float> ParseNumber(std::string_view value) {
    if (value.empty() || value.size() > 16)
        return std::nullopt;
    const std::string copy(value);
    char* end = nullptr;
    const float number = std::strtof(copy.c_str(), &end);
    // Written as !(number >= 0) so that NaN, which fails every comparison, is rejected too.
    if (end != copy.c_str() + copy.size() || !(number >= 0) || number > 10000)
        return std::nullopt;
    return number;
}

// A known, well-formed tag starting at text[at] == '<', or none.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at);
    // The limit keeps a stray '<' from pairing with a distant '>'. The longest number accepted
    // still fits: "<size=" with 16 characters, '%' and '>' has its '>' 23 places after the '<'.
    if (close == std::string_view::npos || close - at > 24)
        return std::nullopt;
    std::string_view body = text.substr(at + 1, close - at - 1);
    Tag tag;
    tag.Length = close - at + 1;
    if (!body.empty() && body[0] == '/') {
        tag.Closing = true;
        body.remove_prefix(1);
    }
    const std::size_t equals = body.find('=');
    // Without an '=', `equals` is npos and substr takes the whole body as the name.
    const std::string_view name = body.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
    const bool hasValue = equals != std::string_view::npos;
    if (tag.Closing && hasValue)
        return std::nullopt;
    if (name == "b" && !hasValue) {
        tag.Kind = TagKind::Bold;
    } else if (name == "sub" && !hasValue) {
        tag.Kind = TagKind::Sub;
    } else if (name == "size") {
        tag.Kind = TagKind::Size;
        if (!tag.Closing) {
            std::string_view number = value;
            // "<size=50%>" gives Number 50 with Percent set; "<size>" has an empty value, fails in
            // ParseNumber and is shown as text.
            tag.Percent = !number.empty() && number.back() == '%';
            if (tag.Percent)
                number.remove_suffix(1);
            const auto parsed = ParseNumber(number);
            if (!parsed)
                return std::nullopt;
            tag.Number = *parsed;
        }
    } else if (name == "alpha") {
        tag.Kind = TagKind::Alpha;
        if (!tag.Closing) {
            if (value.size() != 3 || value[0] != '#' || !std::isxdigit(static_cast<unsigned char>(value[1])) ||
                !std::isxdigit(static_cast<unsigned char>(value[2])))
                return std::nullopt;
            // "#80" gives 128 / 255, about 0.502.
            tag.Number = static_cast<float>(std::strtol(std::string(value.substr(1)).c_str(), nullptr, 16)) / 255.0f;
        }
    } else if (name == "color") {
        tag.Kind = TagKind::Color;
        if (!tag.Closing) {
            const auto color = ParseColor(value);
            if (!color)
                return std::nullopt;
            tag.Value = *color;
        }
    } else {
        return std::nullopt;
    }
    return tag;
}

// The style in force at one point of the text. SizeFactor and Shift are relative to the text's own
// size, so one parse serves every size a layout tries.
struct State {
    float SizeFactor = 1;
    float Shift = 0;
    Color Tint;
    bool Bold = false;
};

} // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, float baseSize, Color color, bool rich) {
    std::vector<StyledChar> out;
    // Each character takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    // Each open tag pushes the state it replaces; a closing tag restores the state from its kind's last opening.
    std::vector<std::pair<TagKind, State>> open;
    State state{1, 0, color, false};
    // Kept outside State because it is not nested: a new <alpha> replaces the old one, and it
    // overrides the opacity of whatever colour is current, including one opened later.
    std::optional<float> alpha;
    constexpr float SubScale = 0.6f, SubDrop = 0.15f;
    std::size_t at = 0;
    while (at < text.size()) {
        if (rich && text[at] == '<') {
            if (auto tag = ReadTag(text, at)) {
                at += tag->Length;
                if (tag->Closing) {
                    if (tag->Kind == TagKind::Alpha) {
                        alpha.reset();
                        continue;
                    }
                    // Searches from the innermost opening outwards. A closing tag with no opening
                    // of its kind changes nothing, yet is still left out of the text.
                    for (std::size_t i = open.size(); i-- > 0;)
                        if (open[i].first == tag->Kind) {
                            // Restores only what this kind changed, so interleaved tags keep their effects.
                            const State saved = open[i].second;
                            // In "<b><color=red>x</b>y", </b> brings back the old Bold and y stays
                            // red.
                            switch (tag->Kind) {
                            case TagKind::Bold: state.Bold = saved.Bold; break;
                            case TagKind::Sub:
                                state.SizeFactor = saved.SizeFactor;
                                state.Shift = saved.Shift;
                                break;
                            case TagKind::Size: state.SizeFactor = saved.SizeFactor; break;
                            case TagKind::Color: state.Tint = saved.Tint; break;
                            case TagKind::Alpha: break;
                            }
                            open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                            break;
                        }
                    continue;
                }
                switch (tag->Kind) {
                case TagKind::Alpha: alpha = tag->Number; continue;
                case TagKind::Bold:
                    open.emplace_back(tag->Kind, state);
                    state.Bold = true;
                    break;
                case TagKind::Sub:
                    open.emplace_back(tag->Kind, state);
                    // The shift must come before the size change, because the drop is measured in
                    // the surrounding size. Two nested <sub> give shifts of -0.15 and then -0.24,
                    // with factors 0.6 and 0.36.
                    state.Shift -= SubDrop * state.SizeFactor;
                    state.SizeFactor *= SubScale;
                    break;
                case TagKind::Size:
                    open.emplace_back(tag->Kind, state);
                    // A percentage multiplies the surrounding factor, so 50% inside <sub> gives
                    // 0.3. A plain number ignores the surroundings: 18 with a base size of 36
                    // gives 0.5.
                    state.SizeFactor = tag->Percent ? state.SizeFactor * tag->Number / 100.0f
                                                    : (baseSize > 0 ? tag->Number / baseSize : 1.0f);
                    break;
                case TagKind::Color:
                    open.emplace_back(tag->Kind, state);
                    state.Tint = tag->Value;
                    break;
                }
                continue;
            }
        }
        StyledChar c;
        c.Code = NextCodePoint(text, at);
        c.SizeFactor = state.SizeFactor;
        c.Shift = state.Shift;
        c.Tint = state.Tint;
        if (alpha)
            c.Tint.A = *alpha;
        c.Bold = state.Bold;
        out.push_back(c);
    }
    return out;
}

// The size and colour passed here do not matter, as just the codes are read. Invalid bytes come
// out as an encoded U+FFFD.
std::string PlainText(std::string_view text) {
    std::string out;
    for (const StyledChar& c : ParseRichText(text, 1, Colors::White))
        AppendUtf8(out, c.Code);
    return out;
}

} // namespace Engine
