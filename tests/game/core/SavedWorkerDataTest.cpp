// The roster's record text: what the reader takes, what it refuses, and the exact text the writer makes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/SavedWorkerData.h"

namespace Game::Scripts::Runtime::SavingSystem {
namespace {

// The reader does no cleaning of its own: records come out in input order, levels far outside the
// stats table pass, and the repeated "dup" gives two records. Weeding out repeated ids and
// clamping levels is left to the range pass over the stored roster.
TEST(SavedWorkerData, ReaderTakesRecordsInAnyLayoutAndIgnoresExtraMembers) {
    struct Case {
        const char* text;
        std::vector<SavedWorkerData> expected;
    };
    const Case cases[] = {
        {"[]", {}},
        {" [ ] ", {}},
        {R"([{"guid":"a","level":2},{"guid":"b","level":1}])", {{"a", 2}, {"b", 1}}},
        {"[\n  { \"level\": 3, \"guid\": \"x\" }\n]", {{"x", 3}}},
        {R"([{"guid":"a","level":2,"skin":"red","pos":[1,2]}])", {{"a", 2}}},
        // The worker clamps its level to the stats table; the record keeps whatever int it was given.
        {R"([{"guid":"","level":0},{"guid":"m","level":-2147483648},{"guid":"n","level":2147483647}])",
         {{"", 0}, {"m", std::numeric_limits<int>::min()}, {"n", std::numeric_limits<int>::max()}}},
        {R"([{"guid":"dup","level":1},{"guid":"dup","level":4}])", {{"dup", 1}, {"dup", 4}}},
        {R"([{"guid":"\u00e9\u4e2d","level":1}])", {{"\xc3\xa9\xe4\xb8\xad", 1}}},
    };
    for (const Case& c : cases) {
        // A new vector for each case, so the comparison below sees only what this text produced
        // and not records left from the row before.
        std::vector<SavedWorkerData> out;
        std::string error;
        // The error text is asked for only to be printed: when a row is wrongly refused, the
        // failure message carries the reader's own reason.
        EXPECT_TRUE(ParseWorkersDatas(c.text, out, &error)) << c.text << ": " << error;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

// Refusal is for the whole text. The cut-off row starts with a complete record for "a", yet
// nothing of it may come out, because half a roster would look like a valid smaller one.
TEST(SavedWorkerData, ReaderRefusesTextThatIsNoListAndLeavesTheOutputAlone) {
    const char* cases[] = {
        "",
        "garbage",
        "null",
        "{}",
        R"({"guid":"a","level":1})",
        R"([{"guid":"a","level":1},])",
        R"([{"guid":"a","level":1}] [])",
        R"([{"guid":"a","level":1} // note)",
        R"([{"guid":"a","level":2},{"guid":"b",)",  // cut off mid-write
        R"([{"guid":"a","level":1e999}])",          // a number JSON cannot hold
        "[{\"guid\":\"\xff\",\"level\":1}]",
    };
    for (const char* text : cases) {
        // The output starts with a record in it, so a reader that clears or appends before it has
        // accepted the whole text fails the comparison below.
        std::vector<SavedWorkerData> out = {{"kept", 9}};
        std::string error;
        std::vector<std::string> dropped;
        EXPECT_FALSE(ParseWorkersDatas(text, out, &error, &dropped)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // Dropped elements are reported only for a text that was accepted as a list; a refused
        // text reports through the error instead.
        EXPECT_TRUE(dropped.empty()) << text;
        EXPECT_EQ(out, (std::vector<SavedWorkerData>{{"kept", 9}})) << text;
        // Both report pointers are optional. The same text must be refused without them, so the
        // reader cannot write its message unconditionally.
        EXPECT_FALSE(ParseWorkersDatas(text, out)) << "without an error text: " << text;
    }
}

// Unlike a broken list, a bad element costs only itself. A level must be written as an integer
// that fits an int: 2.0 and 1e2 are refused although their values are whole, and 2147483648 and
// -2147483649 each lie one step outside the range. The last row is the largest unsigned 64-bit
// value, which would turn into -1 if it were simply narrowed.
TEST(SavedWorkerData, ReaderDropsOnlyTheElementsThatAreNoRecord) {
    const char* bad[] = {
        "1",
        "null",
        "[]",
        R"({"level":1})",
        R"({"guid":1,"level":1})",
        R"({"guid":null,"level":1})",
        R"({"guid":"x"})",
        R"({"guid":"x","level":"2"})",
        R"({"guid":"x","level":2.0})",
        R"({"guid":"x","level":2.5})",
        R"({"guid":"x","level":1e2})",
        R"({"guid":"x","level":true})",
        R"({"guid":"x","level":2147483648})",
        R"({"guid":"x","level":-2147483649})",
        R"({"guid":"x","level":18446744073709551615})",
    };
    for (const char* element : bad) {
        // The bad element sits between two good ones, at zero-based index 1, so the test shows
        // both that reading goes on after it and that the reported index is right.
        const std::string text =
            std::string(R"([{"guid":"a","level":1},)") + element + R"(,{"guid":"b","level":3}])";
        std::vector<SavedWorkerData> out;
        std::vector<std::string> dropped;
        EXPECT_TRUE(ParseWorkersDatas(text, out, nullptr, &dropped)) << text;
        EXPECT_EQ(out, (std::vector<SavedWorkerData>{{"a", 1}, {"b", 3}})) << text;
        ASSERT_EQ(dropped.size(), 1u) << text;
        EXPECT_TRUE(dropped[0].starts_with("element 1 ")) << dropped[0];
    }
}

// Nesting costs no stack, and a dropped element is described by its index and kind, never by its text.
TEST(SavedWorkerData, ReaderDropsADeeplyNestedElementByItsIndexAndKind) {
    struct Case {
        std::string element;
        const char* kind;
    };
    // The depth limit lies between two rows. Counting the outer list as 1 and the element as 2,
    // the accepted "skin" array is at depth 4, while the refused "more" arrays reach depth 6. The
    // last row puts a quote on each end of 5000 letters to make one long JSON string.
    const Case cases[] = {
        {std::string(100000, '[') + std::string(100000, ']'), "element 1 is nested deeper"},
        {R"({"guid":"x","level":2,"more":[[[[1]]]]})", "element 1 is nested deeper"},
        {R"({"guid":"x","level":2,"more":{"skin":[1]}})", nullptr},  // a later save's extra member
        {R"({"guid":["x"],"level":2})", "element 1 is an object whose guid is not a string"},
        {R"({"guid":"x","level":{"n":2}})", "element 1 is an object whose level is not an integer"},
        {std::string(5000, 'x').insert(0, 1, '"') + '"', "element 1 is a string"},
    };
    for (const Case& c : cases) {
        const std::string text = R"([{"guid":"a","level":2},)" + c.element + R"(,{"guid":"b","level":1}])";
        std::vector<SavedWorkerData> out;
        std::vector<std::string> dropped;
        ASSERT_TRUE(ParseWorkersDatas(text, out, nullptr, &dropped)) << c.element.substr(0, 40);
        // A row without a kind is one the reader must accept, extra member and all, so it expects
        // three records and no report.
        if (!c.kind) {
            EXPECT_EQ(out, (std::vector<SavedWorkerData>{{"a", 2}, {"x", 2}, {"b", 1}}));
            EXPECT_TRUE(dropped.empty());
            continue;
        }
        EXPECT_EQ(out, (std::vector<SavedWorkerData>{{"a", 2}, {"b", 1}})) << c.kind;
        ASSERT_EQ(dropped.size(), 1u) << c.kind;
        EXPECT_TRUE(dropped[0].starts_with(c.kind)) << dropped[0];
        // The bound proves that the element is not quoted: the longest one here has 200000
        // characters and would fill the log.
        EXPECT_LT(dropped[0].size(), 80u) << dropped[0];
    }
}

// The text is compared character for character: no spaces, guid before level, and an empty roster
// as "[]" rather than an empty text, which the reader refuses.
TEST(SavedWorkerData, WriterMakesTheCompactTextGuidFirst) {
    EXPECT_EQ(WriteWorkersDatas({}), "[]");
    EXPECT_EQ(WriteWorkersDatas({{"a", 2}}), R"([{"guid":"a","level":2}])");
    EXPECT_EQ(WriteWorkersDatas({{"3f2c0a9e-8b1d-4c7e-9a55-0d6b2e41f7a3", 10}, {"b", -1}}),
              R"([{"guid":"3f2c0a9e-8b1d-4c7e-9a55-0d6b2e41f7a3","level":10},{"guid":"b","level":-1}])");
    EXPECT_EQ(WriteWorkersDatas({{"quote\"back\\slash", 1}}), R"([{"guid":"quote\"back\\slash","level":1}])");
}

// The reader refuses a list holding a raw 0xff byte, so a writer that passed the byte through
// would make the whole roster unreadable at the next start.
TEST(SavedWorkerData, WriterNeverThrowsOnAGuidThatIsNotUtf8) {
    std::string text;
    EXPECT_NO_THROW(text = WriteWorkersDatas({{"bad\xff", 1}}));
    std::vector<SavedWorkerData> back;
    ASSERT_TRUE(ParseWorkersDatas(text, back));
    ASSERT_EQ(back.size(), 1u);
    // These three bytes are U+FFFD, the Unicode replacement character, in UTF-8. A guid with
    // invalid bytes therefore comes back changed, and only valid UTF-8 guids survive a round trip
    // as they were.
    EXPECT_EQ(back[0].guid, "bad\xef\xbf\xbd");
}

}  // namespace
}  // namespace Game::Scripts::Runtime::SavingSystem
