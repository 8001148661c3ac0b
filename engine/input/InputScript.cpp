// Reading input scripts. Besides the shape of each line, the pointer must alternate down and up (moves in
// between, pressed or not), and frames may repeat but never go back.
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The words are views into the caller's text and must not outlive it. Treating '\r' as a blank
// lets files with Windows line ends parse the same way.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Script text quoted in an error goes to the terminal: control characters are shown, not sent.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the < 0x20 test; the
        // cast keeps UTF-8 text readable. A tab comes out as \x09.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f)
            out += fmt::format("\\x{:02x}", byte);
        else
            out += ch;
    }
    return out;
}

bool ParseFrame(std::string_view word, std::int64_t& frame) {
    if (word.empty() || word.front() < '0' || word.front() > '9') return false;  // no sign
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
    // The whole word must be consumed, so "12a" fails, and a number too large for 64 bits fails
    // through ec.
    return ec == std::errc() && end == word.data() + word.size();
}

bool ParseCoordinate(std::string_view word, float& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts "inf" and "nan", which the last test turns away. Negative
    // coordinates pass.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript script;
    int lineNumber = 0;
    bool pressed = false;
    std::int64_t lastFrame = 0;
    std::size_t start = 0;
    // The <= gives a last line without a newline its turn. When end is the text's size, start
    // becomes size + 1 and the loop stops; empty text makes one pass and yields an empty script.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        // The comment is cut before the words are counted, so "5 down 10 20 # grab" still has
        // four.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) continue;

        // Always throws, so the code after each check can rely on that check having passed.
        auto fail = [&](const std::string& what) {
            throw InputScriptError(fmt::format("{}: line {}: {}", Escaped(source), lineNumber, what),
                                   lineNumber);
        };
        if (words.size() != 4)
            fail(fmt::format("expected \"FRAME down|move|up X Y\", got {} word{}", words.size(),
                             words.size() == 1 ? "" : "s"));

        Event event{};
        event.line = lineNumber;
        if (!ParseFrame(words[0], event.frame))
            fail(fmt::format("frame \"{}\" is not a whole number", Escaped(words[0])));
        if (event.frame < 1) fail("frames are counted from 1");
        // Equal frames are allowed, so one frame can hold several events: 3, 3, 5 passes, while 5,
        // 3 fails.
        if (event.frame < lastFrame)
            fail(fmt::format("frame {} comes after frame {}; frames must not go back", event.frame,
                             lastFrame));

        if (words[1] == "down")
            event.action = Action::Down;
        else if (words[1] == "move")
            event.action = Action::Move;
        else if (words[1] == "up")
            event.action = Action::Up;
        else
            fail(fmt::format("unknown action \"{}\" (expected down, move or up)", Escaped(words[1])));

        if (!ParseCoordinate(words[2], event.x))
            fail(fmt::format("x \"{}\" is not a number", Escaped(words[2])));
        if (!ParseCoordinate(words[3], event.y))
            fail(fmt::format("y \"{}\" is not a number", Escaped(words[3])));

        if (event.action == Action::Down && pressed) fail("down while the pointer is already down");
        if (event.action == Action::Up && !pressed) fail("up while the pointer is not down");
        // Moves leave the pressed state alone, so they are accepted both before a down and after
        // an up.
        if (event.action != Action::Move) pressed = event.action == Action::Down;

        lastFrame = event.frame;
        script.events_.push_back(event);
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::error_code ec;
    std::ifstream in;
    // The error_code overload does not throw, so a missing path falls through to the
    // InputScriptError below, and a directory is refused before any attempt to open it. Binary
    // mode hands Parse the bytes unchanged.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) throw InputScriptError(fmt::format("{}: cannot be read", Escaped(file.string())), 0);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a read that broke off midway, which would otherwise parse as a shorter script.
    if (in.bad()) throw InputScriptError(fmt::format("{}: cannot be read", Escaped(file.string())), 0);
    return Parse(text.str(), file.string());
}

}  // namespace engine
