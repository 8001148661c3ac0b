// The SDK's log line: local time "MM/dd/yyyy HH:mm:ss.ffffff", " Quillary: ", then the message untouched,
// at the level of the operation.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/Quillary.h"

namespace sdk_test {
namespace {

using engine::LogLevel;
using QuillarySDK::Quillary;
using namespace std::chrono;

// The clock set through SetLogClock is static, so the destructor passes an empty function to
// return to the real time for later tests.
class SdkLog : public testing::Test {
protected:
    ~SdkLog() override { Quillary::SetLogClock({}); }
    // The time is captured by value, because the clock is called after Pin has returned.
    void Pin(local_time<microseconds> at) {
        Quillary::SetLogClock([at] { return at; });
    }
    engine::LogCapture log;
};

TEST_F(SdkLog, EachLevelWritesTheStampTheSeparatorAndTheMessage) {
    // The date and the parts add up to 09:05:07.123456 on 14 March 2024; single-digit hours,
    // minutes and seconds show the padding.
    Pin(local_days{year{2024} / 3 / 14} + hours{9} + minutes{5} + seconds{7} + microseconds{123456});
    const std::vector<std::pair<std::function<void(const std::string&)>, LogLevel>> levels = {
        {Quillary::LogInfo, LogLevel::Info},
        {Quillary::LogWarning, LogLevel::Warning},
        {Quillary::LogError, LogLevel::Error}};
    for (const auto& [write, level] : levels) write("Initialize AppMetrica");
    // An assertion, since the loop below indexes the lines.
    ASSERT_EQ(log.Lines().size(), 3u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(log.Lines()[i].level, levels[i].second);
        EXPECT_EQ(log.Lines()[i].text, "03/14/2024 09:05:07.123456 Quillary: Initialize AppMetrica");
    }
}

TEST_F(SdkLog, TheStampPadsEveryFieldAndUsesTheTwentyFourHourClock) {
    struct Case {
        local_time<microseconds> at;
        const char* stamp;
    };
    // Five microseconds must print as 000005, the last microsecond of a year must not roll over,
    // and 13:07 must stay 13 and print six zeros for the fraction.
    const std::vector<Case> cases = {
        {local_days{year{2025} / 1 / 2} + microseconds{5}, "01/02/2025 00:00:00.000005"},
        {local_days{year{1999} / 12 / 31} + hours{23} + minutes{59} + seconds{59} + microseconds{999999},
         "12/31/1999 23:59:59.999999"},
        {local_days{year{2024} / 2 / 29} + hours{13} + minutes{7}, "02/29/2024 13:07:00.000000"},
    };
    for (const Case& c : cases) {
        Pin(c.at);
        log.Clear();
        Quillary::LogInfo("x");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, std::string(c.stamp) + " Quillary: x");
    }
}

TEST_F(SdkLog, MessagesAreWrittenVerbatimBracesIncluded) {
    Pin(local_days{year{2024} / 3 / 14});
    // These texts would fail or lose braces if the message were used as a format string; it has to
    // be passed as an argument. The empty message leaves the separator alone, and a line break
    // stays within one log entry.
    for (const std::string message : {"{0}", "{", "}", "{}{", "100% {{done}}", "", "line\nbreak"}) {
        log.Clear();
        Quillary::LogWarning(message);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, "03/14/2024 00:00:00.000000 Quillary: " + message);
    }
}

TEST_F(SdkLog, WithoutAPinnedClockTheStampIsTheLocalTimeInTheSameShape) {
    Quillary::LogInfo("now");
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& text = log.Lines()[0].text;
    // A zero stands for any digit and every other character for itself. The message holds no zero,
    // so it is compared literally.
    const std::string shape = "00/00/0000 00:00:00.000000 Quillary: now";
    // Equal lengths are asserted first, because the loop indexes both strings with the same i.
    ASSERT_EQ(text.size(), shape.size()) << text;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // The cast to unsigned char below is needed because isdigit is undefined for negative
        // values.
        if (shape[i] == '0')
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[i]))) << text;
        else
            EXPECT_EQ(text[i], shape[i]) << text;
    }
}

}  // namespace
}  // namespace sdk_test
