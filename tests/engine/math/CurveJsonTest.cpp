// Curves read from content JSON: both spellings, the linear tangents of bare points, and errors that name the
// key at fault.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/CurveJson.h"

namespace engine {
namespace {

using nlohmann::json;

// Parses small JSON texts with nlohmann, passes the parsed value to CurveFromJson and checks the
// curve through its keys and Evaluate, so both the stored tangents and the shape they produce are
// pinned. The first two tests cover accepted input, where a tangent left out is filled from the
// slope to the neighbouring key. The last one feeds rejected input and matches part of the
// std::invalid_argument text. The tests share no state.
TEST(CurveJsonTest, BarePointsAreJoinedByStraightLines) {
    const AnimationCurve curve = CurveFromJson(json::parse("[[0, 0], [1, 2], [3, 2], [4, 0]]"));
    ASSERT_EQ(curve.length(), 4);
    const auto& k = curve.keys();
    EXPECT_EQ(k[0].inTangent, 2.0f);  // the first key takes its only neighbour's slope on both sides
    EXPECT_EQ(k[0].outTangent, 2.0f);
    // An inner key gets a separate slope per side: (2 - 0) / (1 - 0) = 2 coming in and (2 - 2) /
    // (3 - 1) = 0 going out, which keeps the corner sharp.
    EXPECT_EQ(k[1].inTangent, 2.0f);
    EXPECT_EQ(k[1].outTangent, 0.0f);
    EXPECT_EQ(k[3].inTangent, -2.0f);
    EXPECT_EQ(k[3].outTangent, -2.0f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(3.5f), 1.0f, 1e-5f);

    // A single point has no neighbour to take a slope from, so both tangents fall back to 0.
    const AnimationCurve lone = CurveFromJson(json::parse("[[5, 3]]"));
    ASSERT_EQ(lone.length(), 1);
    EXPECT_EQ(lone.keys()[0].inTangent, 0.0f);
    EXPECT_EQ(lone.keys()[0].outTangent, 0.0f);
    // An empty array is a valid curve with no keys, unlike the empty object, which must throw.
    EXPECT_EQ(CurveFromJson(json::parse("[]")).length(), 0);
}

TEST(CurveJsonTest, ExplicitTangentsAndTheLongForm) {
    // Out of order on purpose: neighbours are by time, not by position in the file.
    const AnimationCurve curve = CurveFromJson(json::parse(R"({"keys": [
        {"time": 2, "value": 4},
        {"value": 0, "time": 0, "outTangent": 0, "inTangent": 7},
        [1, 1, 3, "inf"]
    ]})"));
    ASSERT_EQ(curve.length(), 3);
    const auto& k = curve.keys();
    EXPECT_EQ(k[0].time, 0.0f);
    EXPECT_EQ(k[0].inTangent, 7.0f);
    EXPECT_EQ(k[0].outTangent, 0.0f);
    EXPECT_EQ(k[1].inTangent, 3.0f);
    // JSON has no literal for infinity, so the tangent is spelled as a string.
    EXPECT_TRUE(std::isinf(k[1].outTangent));
    EXPECT_EQ(k[2].inTangent, 3.0f);        // slope from (1, 1) to (2, 4)
    EXPECT_EQ(curve.Evaluate(1.5f), 1.0f);  // the infinite tangent holds the step

    const AnimationCurve partial = CurveFromJson(json::parse(R"([{"time": 0, "value": 0, "outTangent": 0},
                                                                 {"time": 1, "value": 1, "inTangent": 0}])"));
    EXPECT_EQ(partial.keys()[0].inTangent, 1.0f);  // only the missing side is filled in
    EXPECT_EQ(partial.keys()[1].outTangent, 1.0f);
    EXPECT_NEAR(partial.Evaluate(0.5f), 0.5f, 1e-5f);
    // Flat inner tangents give 3 * 0.0625 - 2 * 0.015625 = 0.15625 here, where a straight line
    // would give 0.25. The midpoint check above cannot tell the two apart.
    EXPECT_NEAR(partial.Evaluate(0.25f), 0.15625f, 1e-5f);
}

TEST(CurveJsonTest, MalformedCurvesNameTheProblem) {
    struct Case {
        const char* text;
        const char* message;  // a part of the exception text
    };
    // Key numbers in the messages are positions in the input, not in time order: the repeated time
    // 0 is reported for key 2, the third point written.
    const Case cases[] = {
        {"[[0]]", "curve key 0: expected [time, value] or [time, value, inTangent, outTangent], got 1"},
        {"[[0, 1], [1, 2, 3]]", "curve key 1: expected"},
        {R"([[0, 1], [1, "x"]])", "curve key 1: 'value' must be a number"},
        {R"([[0, 1, "up", 0]])", "curve key 0: 'inTangent' must be a number, \"inf\" or \"-inf\""},
        {"[[0, 1], {\"time\": 1}]", "curve key 1: missing 'value'"},
        {"[{\"value\": 1}]", "curve key 0: missing 'time'"},
        {R"({"keys": [[0, 1], {"time": 1, "value": 2, "outTangnet": 1}]})",
         "curve key 1: unknown field 'outTangnet'"},
        {"[[0, 1], [2, 5], [0, 2]]", "curve key 2: time 0 repeats the time of key 0"},
        {"[true]", "curve key 0: expected an array or an object"},
        {"[[1e39, 0]]", "curve key 0: 'time' is out of range"},
        {R"({"key": []})", "curve: unknown field 'key'"},
        {"{}", "curve: missing 'keys'"},
        {"5", "curve: expected an array of keys"},
        {R"({"keys": 3})", "curve: expected an array of keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsing stays outside the try block, so the handler sees only what CurveFromJson throws.
        const json j = json::parse(c.text);
        try {
            CurveFromJson(j);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
