// The reader of outside JSON text: what it takes, and what it refuses with which reason, never by throwing.
#include "Engine/Core/JsonText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row pairs a text with a fragment its refusal must contain, and an empty fragment means the
// text must be read. The long row holds 5 << 20 = 5,242,880 letters plus two quotes, so its size
// alone is at fault.
TEST(JsonText, RefusesWhatNoReaderShouldTrustWithAReason) {
    // The brackets balance, so depth is the only ground for refusing this text.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    const struct {
        const char* what;
        std::string text;
        const char* reason; // empty: read
    } cases[] = {
        {"a document", R"({"a": [1, 2.5, "x", {"b": null}]})", ""},
        {"brackets inside text do not nest", R"(["[[[[[[[[[[", "{{{{{{{{"])", ""},
        {"as deep as allowed", std::string(64, '[') + std::string(64, ']'), ""},
        {"a level too deep", std::string(65, '[') + std::string(65, ']'), "deeper than 64"},
        {"nesting that would exhaust the stack", deep, "deeper than 64"},
        {"beyond a double", R"({"x": 1e999})", "out of range"},
        {"beyond a double, negative", "[-1e999]", "out of range"},
        {"malformed", R"({"x": )", "not JSON"},
        {"empty", "", "not JSON"},
        {"too long", "\"" + std::string(5u << 20, 'x') + "\"", "bytes long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto read = Engine::ParseJsonText(c.text, why);
        if (*c.reason == '\0') {
            EXPECT_TRUE(read.has_value()) << why;
        } else {
            EXPECT_FALSE(read.has_value());
            // Only a fragment is searched for, so the wording around it may change freely.
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
    std::string why;
    // Both limits are inclusive. The first text nests exactly 2 deep; the second is 7 bytes long,
    // under the 10 allowed, so only its third level refuses it.
    EXPECT_TRUE(Engine::ParseJsonText("[[1]]", why, {.MaxBytes = 10, .MaxDepth = 2}));
    EXPECT_FALSE(Engine::ParseJsonText("[[[1]]]", why, {.MaxBytes = 10, .MaxDepth = 2}));
}

} // namespace
