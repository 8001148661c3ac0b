// Input scripts: what a valid script reads as, every malformed line refused with its line number, and the
// player feeding each event at the start of its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/time/Time.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

using Action = InputScript::Action;

// Covers the accepted layout: indented lines, tabs between words, a comment after an event, a
// carriage return before the newline and a last line without one.
TEST(InputScript, ReadsEventsSkippingBlankLinesAndComments) {
    const InputScript script = InputScript::Parse(
        "# drag a worker onto the first zone\n"
        "\n"
        "2 down 270 480\n"
        "  3\tmove 280.5 470   # halfway\n"
        "3 move -10 1e3\r\n"
        "10 up 300 400");
    // Has to be an ASSERT, since the loop below indexes four events and would read past the end of
    // a shorter list.
    ASSERT_EQ(script.events().size(), 4u);
    const InputScript::Event expected[] = {{2, Action::Down, 270, 480, 3},
                                           {3, Action::Move, 280.5f, 470, 4},
                                           {3, Action::Move, -10, 1000, 5},
                                           {10, Action::Up, 300, 400, 6}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& e = script.events()[i];
        EXPECT_EQ(e.frame, expected[i].frame) << i;
        EXPECT_EQ(e.action, expected[i].action) << i;
        EXPECT_FLOAT_EQ(e.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(e.y, expected[i].y) << i;
        EXPECT_EQ(e.line, expected[i].line) << i;
    }
    EXPECT_TRUE(InputScript::Parse("").events().empty());
    EXPECT_TRUE(InputScript::Parse("# only a comment\n\n").events().empty());
}

TEST(InputScript, RefusesMalformedLinesNamingTheLine) {
    // The line is where the error must be reported, and the fragment is a part of the message that
    // must appear, so the rest of the wording can change without breaking the test.
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"1 down 1 2\n2 drag 3 4", 2, "unknown action \"drag\""},
        {"1 down 1", 1, "got 3 words"},
        {"\n\n1 down 1 2 3", 3, "got 5 words"},
        {"one down 1 2", 1, "frame \"one\""},
        {"-1 down 1 2", 1, "frame \"-1\""},
        {"+1 down 1 2", 1, "frame \"+1\""},
        {"2.5 down 1 2", 1, "frame \"2.5\""},
        {"0 down 1 2", 1, "counted from 1"},
        {"99999999999999999999 down 1 2", 1, "not a whole number"},
        {"5 down 1 2\n# fine\n4 up 1 2", 3, "frame 4 comes after frame 5"},
        {"1 down x 2", 1, "x \"x\""},
        {"1 down 1 2px", 1, "y \"2px\""},
        {"1 down nan 2", 1, "x \"nan\""},
        {"1 down 1 inf", 1, "y \"inf\""},
        {"1 Down 1 2", 1, "unknown action \"Down\""},
        {"1 up 1 2", 1, "up while the pointer is not down"},
        {"1 down 1 2\n2 move 3 4\n3 down 3 4", 3, "already down"},
        // Quoted text reaches the terminal: a colour code or a bell is shown escaped, never sent.
        {"1 d\x1b[2Jown 1 2", 1, "unknown action \"d\\x1b[2Jown\""},
        {"1 down \x07\x7f 2", 1, "x \"\\x07\\x7f\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            InputScript::Parse(c.text, "drag.txt");
            // Reached only when Parse returns normally. An exception of another type is not caught
            // below, so it fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.line(), c.line);
            const std::string message = e.what();
            EXPECT_NE(message.find("drag.txt: line " + std::to_string(c.line) + ": "), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
            // Counts control bytes left raw in the message. The parameter is unsigned because a
            // plain char may be signed, and bytes above 0x7f would then be negative and pass the
            // test for being below 0x20.
            EXPECT_EQ(std::count_if(message.begin(), message.end(),
                                    [](unsigned char ch) { return ch < 0x20 || ch == 0x7f; }),
                      0)
                << message;
        }
    }
}

TEST(InputScript, LoadNamesTheFile) {
    const engine::test::TempFolder folder;
    const std::filesystem::path& dir = folder.Path();
    const std::filesystem::path file = dir / "bad.txt";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before Load opens it.
    std::ofstream(file) << "1 down 10 10\n2 hover 10 10\n";
    try {
        InputScript::Load(file);
        ADD_FAILURE() << "accepted";
    } catch (const InputScriptError& e) {
        // Position 0 means the message starts with the path, not merely that it mentions it.
        EXPECT_EQ(std::string(e.what()).find(file.string() + ": line 2: "), 0u) << e.what();
    }
    EXPECT_THROW(InputScript::Load(dir / "missing.txt"), InputScriptError);
    // A path that cannot be read as a script raises the same error type as a malformed line, so a
    // caller needs only one catch.
    EXPECT_THROW(InputScript::Load(dir), InputScriptError) << "a folder is no script";
}

// Writes what the pointer reads like in each frame's Update.
class PointerLog : public Behaviour {
public:
    std::vector<std::string> frames;
    void Update() override {
        const Vector3 p = Input::mousePosition();
        // Starting each entry with the frame number makes a skipped or doubled Update show up in
        // the comparison.
        std::string line = std::to_string(Time::frameCount()) + ":";
        if (Input::GetMouseButtonDown(0)) line += " down";
        if (Input::GetMouseButton(0)) line += " held";
        if (Input::GetMouseButtonUp(0)) line += " up";
        // The cast drops any fraction, which loses nothing here because the scripts that use this
        // log have whole coordinates.
        line += " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
        frames.push_back(line);
    }
};

TEST(InputScriptPlayer, FeedsEachEventAtTheStartOfItsFrame) {
    Runtime runtime;
    auto* log = GameObject::Create("Log")->AddComponent<PointerLog>();
    // Frame 3 has two moves to show that the last position wins, frame 4 has none to show that
    // state carries over, and frame 6 packs a move, a press and a release together.
    InputScriptPlayer player(
        InputScript::Parse("2 down 100 200\n"
                           "3 move 110 210\n"
                           "3 move 120 220\n"
                           "5 up 130 230\n"
                           "6 move 140 240\n"
                           "6 down 150 250\n"
                           "6 up 150 250\n"));
    // Set up before the frames run, because the message checked at the end is logged while they
    // do.
    LogCapture capture;
    runtime.RunFrames(7);
    // On frame 6 both edges are seen but held is not, since the pointer is already up again when
    // Update reads it. Frame 7 has no events and keeps the last position.
    EXPECT_EQ(log->frames, (std::vector<std::string>{
                               "1: 0,0",
                               "2: down held 100,200",
                               "3: held 120,220",
                               "4: held 120,220",
                               "5: up 130,230",
                               "6: down up 150,250",  // a tap inside one frame
                               "7: 150,250",
                           }));
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(capture.Contains("Input script played: 7 pointer events up to frame 6"));
}

TEST(InputScriptPlayer, CatchesUpOnFramesThatPassedAndStopsWhenGone) {
    Runtime runtime;
    // After three frames the next Step is frame 4, so the events for frames 1 and 2 are both
    // overdue when the player first runs.
    runtime.RunFrames(3);
    {
        InputScriptPlayer late(InputScript::Parse("1 down 5 5\n2 move 6 6\n9 up 7 7"));
        runtime.Step();
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        // Both overdue events went in during one step and in order: the press from frame 1 shows
        // as an edge, while the position is already that of the move from frame 2.
        EXPECT_EQ(Input::mousePosition(), Vector3(6, 6, 0));
        EXPECT_EQ(late.played(), 2u);
    }
    // The player went out of scope with its release for frame 9 unplayed. These steps cover frames
    // 5 to 14, so a player still feeding would have let the button go by the check below.
    runtime.RunFrames(10);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "a destroyed player feeds nothing more";
}

}  // namespace
}  // namespace engine
