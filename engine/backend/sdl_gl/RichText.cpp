// The markup reader: a stack of looks, one pushed by each opening tag and popped by its matching closing tag.
#include "engine/backend/sdl_gl/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace engine::sdl_gl {

namespace {

struct Named {
    std::string_view name;
    Color color;
};

// The names the toolkit's markup knows.
constexpr Named kNamed[] = {
    {"aqua", {0, 1, 1}},
    {"black", {0, 0, 0}},
    {"blue", {0, 0, 1}},
    {"brown", {0.65f, 0.16f, 0.16f}},
    {"cyan", {0, 1, 1}},
    {"darkblue", {0, 0, 0.63f}},
    {"fuchsia", {1, 0, 1}},
    {"green", {0, 0.5f, 0}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"lightblue", {0.68f, 0.85f, 0.9f}},
    {"lime", {0, 1, 0}},
    {"magenta", {1, 0, 1}},
    {"maroon", {0.5f, 0, 0}},
    {"navy", {0, 0, 0.5f}},
    {"olive", {0.5f, 0.5f, 0}},
    {"orange", {1, 0.65f, 0}},
    {"purple", {0.5f, 0, 0.5f}},
    {"red", {1, 0, 0}},
    {"silver", {0.75f, 0.75f, 0.75f}},
    {"teal", {0, 0.5f, 0.5f}},
    {"white", {1, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f}},
};

// Gives 0 to 15, or -1 for a character that is no hex digit: 'B' gives 11, 'g' gives -1. The cast
// matters because std::tolower is undefined for negative values.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // One matching pair of quotes comes off after the outer spaces; spaces inside the quotes stay.
    // The size check keeps a lone quote from counting as both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

// A tag's name and, after "=", its value.
struct Tag {
    bool closing = false;
    std::string_view name;
    std::string_view value;
};

// Takes what stands between the angle brackets: "/color" gives a closing tag named color, "size =
// 40" gives name size and value 40. Name and value are views into the caller's text.
Tag ReadTag(std::string_view inside) {
    Tag tag;
    if (!inside.empty() && inside.front() == '/') {
        tag.closing = true;
        inside.remove_prefix(1);
    }
    const std::size_t eq = inside.find('=');
    tag.name = Trim(inside.substr(0, eq));
    if (eq != std::string_view::npos) tag.value = Trim(inside.substr(eq + 1));
    return tag;
}

// Whether an opening tag is one the markup knows, with a value that makes sense; applies it to style.
bool Apply(const Tag& tag, RichText::Style& style) {
    // The assignment is also the result, so this sets the flag and returns true. A value, as in
    // "b=1", makes the tag unknown.
    if (tag.name == "b" && tag.value.empty()) return style.bold = true;
    if (tag.name == "i" && tag.value.empty()) return style.italic = true;
    if (tag.name == "color") return RichText::ParseColor(tag.value, style.color);
    if (tag.name == "size") {
        float size = 0;
        const auto [end, error] =
            std::from_chars(tag.value.data(), tag.value.data() + tag.value.size(), size);
        // The whole value must be a number above zero: "40px" stops early and fails, as do "0" and
        // "-5". Writing !(size > 0) also turns away NaN.
        if (error != std::errc() || end != tag.value.data() + tag.value.size() || !(size > 0)) return false;
        style.size = size;
        return true;
    }
    return false;
}

}  // namespace

// The colour is written only on success, so a caller's value survives a false. Names must match
// exactly, in lower case.
bool RichText::ParseColor(std::string_view value, Color& color) {
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return false;
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < value.size(); i += 2) {
            const int hi = Hex(value[i]);
            const int lo = Hex(value[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.502. With six digits
            // alpha keeps its starting value of 1.
            channels[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        color = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    for (const Named& named : kNamed)
        if (named.name == value) {
            color = named.color;
            return true;
        }
    return false;
}

std::vector<RichText::Run> RichText::Parse(std::string_view text, const Style& base, bool rich) {
    std::vector<Run> runs;
    auto add = [&](std::string_view piece, const Style& style) {
        if (piece.empty()) return;
        // Neighbours with the same look join into one run, so a tag kept as text does not split
        // the words around it.
        if (!runs.empty() && runs.back().style == style)
            runs.back().text += piece;
        else
            runs.push_back({std::string(piece), style});
    };
    if (!rich) {
        add(text, base);
        return runs;
    }

    // Each open tag with the look it made; a closing tag must match the innermost open one.
    std::vector<std::pair<std::string_view, Style>> open;
    // Returns a copy, since a reference into open could dangle once the list grows or shrinks.
    auto current = [&] { return open.empty() ? base : open.back().second; };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t lt = text.find('<', at);
        if (lt == std::string_view::npos) break;
        const std::size_t gt = text.find('>', lt + 1);
        // A "<" with no ">" after it ends the scan, and the rest goes out as plain text below the
        // loop.
        if (gt == std::string_view::npos) break;
        add(text.substr(at, lt - at), current());
        const Tag tag = ReadTag(text.substr(lt + 1, gt - lt - 1));
        Style style = current();
        // In "<b><i>x</b>" the innermost open tag is i, so "</b>" closes nothing and joins the
        // text, giving one bold italic run "x</b>".
        if (tag.closing && tag.value.empty() && !open.empty() && open.back().first == tag.name) {
            open.pop_back();
        } else if (!tag.closing && tag.name == "sprite" && !tag.value.empty()) {
            // The run is pushed directly because add drops empty text. Nothing goes onto the
            // stack, so a picture needs no closing tag.
            Style picture = current();
            picture.sprite = std::string(tag.value);
            runs.push_back({{}, picture});
        } else if (!tag.closing && Apply(tag, style)) {
            open.emplace_back(tag.name, style);
        } else {
            add(text.substr(lt, gt - lt + 1), current());  // not markup: shown as written
        }
        at = gt + 1;
    }
    // Here at is at most text.size(), so substr cannot throw; an empty tail is dropped by add.
    add(text.substr(at), current());
    return runs;
}

}  // namespace engine::sdl_gl
