// A recorded gesture for end-to-end runs: one pointer event a line, "FRAME down|move|up X Y", with frames
// counted as Time::frameCount() counts them (the first frame is 1) and X, Y in screen pixels. Blank lines
// and "#" comments are allowed. Parsing refuses anything else with the line number, so a typo in a test
// script fails loudly instead of dragging somewhere unexpected.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputScriptError : public std::runtime_error {
public:
    InputScriptError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
    // 0 when the file itself could not be read.
    int line() const { return line_; }

private:
    int line_;
};

class InputScript {
public:
    enum class Action { Down, Move, Up };
    struct Event {
        std::int64_t frame;
        Action action;
        float x;
        float y;
        int line;  // where it was written, for messages
    };

    // `source` names the text in error messages ("<source>: line 3: ...").
    static InputScript Parse(std::string_view text, std::string_view source = "input script");
    static InputScript Load(const std::filesystem::path& file);

    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
};

}  // namespace engine
