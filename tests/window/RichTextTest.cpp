// Label markup without a window: the tags the toolkit knows change the look of what they enclose, nest and
// close in order, pictures stand in the line on their own; anything else, and any markup in plain text,
// stays in the text as written.
#include <gtest/gtest.h>

#include "engine/backend/sdl_gl/RichText.h"

namespace engine::sdl_gl {
namespace {

using Style = RichText::Style;

// Starts from a default Style, the same state as kBase, so a constant built here differs from the
// base look only in the fields its lambda sets. The lambdas must capture nothing, or they would
// not convert to the plain function pointer.
Style With(void (*change)(Style&)) {
    Style s;
    change(s);
    return s;
}

// The runs are compared whole and in order, so a case also fixes where the text is split.
struct Case {
    const char* name;
    const char* text;
    std::vector<RichText::Run> runs;
};

const Style kBase;
const Style kBold = With([](Style& s) { s.bold = true; });
const Style kRed = With([](Style& s) { s.color = {1, 0, 0, 1}; });
const Style kRedBold = With([](Style& s) {
    s.color = {1, 0, 0, 1};
    s.bold = true;
});
const Style kBig = With([](Style& s) { s.size = 48; });
// The alpha byte 80 in hex is 128, so the expected alpha is 128 / 255, about 0.502.
const Style kHalfGreen = With([](Style& s) { s.color = {0, 1, 0, 128 / 255.0f}; });
const Style kCoin = With([](Style& s) { s.sprite = "coin"; });
const Style kBigCoin = With([](Style& s) {
    s.sprite = "coin";
    s.size = 48;
});

// Text that keeps one look is expected as a single run, rejected tags included: after the bad
// "#12" even its closing tag is literal. Pictures are never merged; each gives a run with empty
// text and its sprite in the style. Empty input gives no runs at all.
const Case kCases[] = {
    {"no markup", "12,480", {{"12,480", kBase}}},
    {"bold", "a <b>b</b> c", {{"a ", kBase}, {"b", kBold}, {" c", kBase}}},
    {"nested, closed in order",
     "<color=red>x<b>y</b></color>z",
     {{"x", kRed}, {"y", kRedBold}, {"z", kBase}}},
    {"hex colour with alpha", "<color=#00FF0080>g</color>", {{"g", kHalfGreen}}},
    {"size", "<size=48>9</size>", {{"9", kBig}}},
    {"unknown tags stay", "<u>x</u>", {{"<u>x</u>", kBase}}},
    {"bad values stay", "<color=#12>x</color><size=-3>y", {{"<color=#12>x</color><size=-3>y", kBase}}},
    {"a stray closing tag stays", "x</b>", {{"x</b>", kBase}}},
    {"an unclosed tag runs to the end", "<b>x", {{"x", kBold}}},
    {"a lone angle bracket", "1 < 2", {{"1 < 2", kBase}}},
    {"empty", "", {}},
    {"a picture stands alone in the line",
     "5<sprite=coin><sprite=coin>/s",
     {{"5", kBase}, {"", kCoin}, {"", kCoin}, {"/s", kBase}}},
    {"a picture takes the size around it", "<size=48><sprite=coin></size>", {{"", kBigCoin}}},
    {"a picture without a name stays", "<sprite>x", {{"<sprite>x", kBase}}},
};

TEST(RichText, TagsChangeTheLookOfWhatTheyEnclose) {
    for (const Case& c : kCases) EXPECT_EQ(RichText::Parse(c.text, kBase, true), c.runs) << c.name;
}

TEST(RichText, PlainTextKeepsTheMarkup) {
    EXPECT_EQ(RichText::Parse("a <b>b</b>", kBase, false),
              (std::vector<RichText::Run>{{"a <b>b</b>", kBase}}));
}

// Six digits leave alpha at 1. Names are case-sensitive: "Red" fails here, while the table above
// relies on "red".
TEST(RichText, ColoursByNameAndByHex) {
    Color c;
    EXPECT_TRUE(RichText::ParseColor("#FF8000", c));
    EXPECT_EQ(c, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_TRUE(RichText::ParseColor("yellow", c));
    EXPECT_FALSE(RichText::ParseColor("#GG0000", c));
    EXPECT_FALSE(RichText::ParseColor("Red", c));
    EXPECT_FALSE(RichText::ParseColor("", c));
}

}  // namespace
}  // namespace engine::sdl_gl
