// The balance curves' arithmetic: linear growth, the multiplier curve with and without clamping, the creative
// divisor on the growth only, rounding half to even, and the request each curve does not answer.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "core/FloatArithmeticBalancer.h"
#include "core/IntArithmeticBalancer.h"
#include "core/StaticParameters.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/CurveJson.h"
#include "tests/game/core/AssetFolder.h"

namespace Game::Scripts::Runtime::BalanceSystem {
namespace {

// Puts the creative multiplier back whatever a case did to it.
class CreoMultiplyerScope {
public:
    // The multiplier is one static shared by every curve and test, so the old value is saved
    // before the new one goes in. Curves read it at each request, which means the scope must be
    // open while the request is made.
    explicit CreoMultiplyerScope(float value) : saved_(StaticParameters::CreoMultiplyer) {
        StaticParameters::CreoMultiplyer = value;
    }
    ~CreoMultiplyerScope() { StaticParameters::CreoMultiplyer = saved_; }

private:
    float saved_;
};

// The kinds of curve a row is run on. A row marked Both runs twice against the same expected
// value, so its start and growth must be whole numbers: the int curve would lose a fraction.
enum class Curve { Float, Int, Both };
// Own asks for the number type the curve is made for, Other for the opposite one. A curve answers
// Other with 0 and a false flag.
enum class Ask { Own, Other };

// One row of the table. The rows are filled by position, so a field added, removed or moved here
// has to change in every row too.
struct Case {
    const char* name;
    Curve curve;
    Ask ask;
    float start;
    float add;
    std::vector<std::pair<float, float>> keys;  // bare points, so the curve is piecewise linear
    bool useCurve;
    // Decides what happens past the last key. With start 10, growth 5 and the curve (0, 1), (4,
    // 2), index 6 clamped gives 10 + 5 * 2 + 20 * 2 = 60: the two steps past the key grow plainly.
    // Unclamped, the held multiplier covers all the growth: 10 + 30 * 2 = 70.
    bool clamp;
    // Reaches the float curve only; the int curve has no such field and rounds its result
    // regardless.
    bool roundToInt;
    // Divides the growth and not the start: 10 + 5 * 3 / 5 = 13. A 0 here makes the growth
    // infinite, and a tiny value pushes it beyond the int range; the table has a row for each.
    float creo;
    // May be large enough to overflow: growth 4 at index 1 << 30 is 2^32, which wraps to 0 in 32
    // bits and leaves just the start, 7.
    int levelIndex;
    // A double holds any int or float exactly, so one field serves both kinds of curve, INT_MIN
    // and INT_MAX included.
    double expected;
    double tolerance;  // 0: exact
};

// Curve points as content writes them; (0, 1), (4, 2) means the multiplier is 1.5 at index 2.
std::optional<engine::AnimationCurve> Points(const std::vector<std::pair<float, float>>& keys) {
    // No points means no curve at all, which is a different state from a curve without keys.
    if (keys.empty()) return std::nullopt;
    nlohmann::json json = nlohmann::json::array();
    // Each pair becomes a two-element array, the same [time, value] form an asset file uses.
    for (const auto& [time, value] : keys) json.push_back({time, value});
    // Goes through the JSON reader that content curves use, rather than building keys by hand, so
    // the table tests the shape a shipped curve would have.
    return engine::CurveFromJson(json);
}

// The multiplier climbs by 0.25 an index and holds 2 from index 4 on.
const std::vector<std::pair<float, float>> kOneToTwo = {{0, 1}, {4, 2}};

// clang-format off
const Case kCases[] = {
    // name, curve, ask, start, add, keys, useCurve, clamp, round, creo, index, expected, tolerance
    {"linear at 0", Curve::Both, Ask::Own, 10, 5, {}, false, true, false, 1, 0, 10, 0},
    {"linear at 3", Curve::Both, Ask::Own, 10, 5, {}, false, true, false, 1, 3, 25, 0},
    {"creative divides the growth only", Curve::Both, Ask::Own, 10, 5, {}, false, true, false, 5, 3, 13, 0},
    {"creative at 0 keeps the start", Curve::Both, Ask::Own, 10, 5, {}, false, true, false, 5, 0, 10, 0},
    {"clamped past the last key", Curve::Both, Ask::Own, 10, 5, kOneToTwo, true, true, false, 1, 6, 60, 0},
    {"clamped at the last key", Curve::Both, Ask::Own, 10, 5, kOneToTwo, true, true, false, 1, 4, 50, 0},
    {"inside the curve", Curve::Both, Ask::Own, 10, 5, kOneToTwo, true, true, false, 1, 2, 25, 0},
    {"clamped creative", Curve::Both, Ask::Own, 10, 5, kOneToTwo, true, true, false, 5, 6, 20, 0},
    // 4.5 rounds to 4: index 5 is past the end, 10 + 5 * 1 + 20 * curve(4); with T = 5 it would be 60.
    {"last key 4.5 ends at 4", Curve::Float, Ask::Own, 10, 5, {{0, 1}, {4.5f, 2}}, true, true, false, 1, 5,
     10 + 5 + 20 * (1 + 4 / 4.5), 1e-4},
    // 5.5 rounds to 6: index 6 is at the end, 10 + 0 + 30 * 2; with T = 5 it would be 62.7.
    {"last key 5.5 ends at 6", Curve::Both, Ask::Own, 10, 5, {{0, 1}, {5.5f, 2}}, true, true, false, 1, 6, 70,
     0},
    {"one key stays linear", Curve::Both, Ask::Own, 10, 5, {{0, 3}}, true, true, false, 1, 3, 25, 0},
    {"curve switched off stays linear", Curve::Both, Ask::Own, 10, 5, kOneToTwo, false, true, false, 1, 6, 40,
     0},
    {"unclamped uses the held end value", Curve::Both, Ask::Own, 10, 5, kOneToTwo, true, false, false, 1, 6, 70,
     0},
    {"unclamped inside the curve", Curve::Both, Ask::Own, 10, 5, kOneToTwo, true, false, false, 1, 2, 25, 0},
    {"unrounded half stays", Curve::Float, Ask::Own, 10, 0.5f, {}, false, true, false, 1, 5, 12.5f, 0},
    {"12.5 rounds to 12", Curve::Float, Ask::Own, 10, 0.5f, {}, false, true, true, 1, 5, 12, 0},
    {"13.5 rounds to 14", Curve::Float, Ask::Own, 10, 0.5f, {}, false, true, true, 1, 7, 14, 0},
    {"-2.5 rounds to -2", Curve::Float, Ask::Own, -2.5f, 0, {}, false, true, true, 1, 0, -2, 0},
    {"12.4 rounds to 12", Curve::Float, Ask::Own, 12.4f, 0, {}, false, true, true, 1, 0, 12, 0},
    {"int 2.5 rounds to 2", Curve::Int, Ask::Own, 0, 5, {}, false, true, false, 2, 1, 2, 0},
    {"int 7.5 rounds to 8", Curve::Int, Ask::Own, 0, 5, {}, false, true, false, 2, 3, 8, 0},
    {"int product wraps", Curve::Int, Ask::Own, 7, 4, {}, false, true, false, 1, 1 << 30, 7, 0},
    {"int infinity gives the lowest int", Curve::Int, Ask::Own, 0, 1, {}, false, true, false, 0, 1,
     INT_MIN, 0},
    {"int beyond the range saturates", Curve::Int, Ask::Own, 0, 1, {}, false, true, false, 1e-30f, 1,
     INT_MAX, 0},
    {"float curve asked for an int", Curve::Float, Ask::Other, 10, 5, {}, false, true, false, 1, 3, 0, 0},
    {"int curve asked for a float", Curve::Int, Ask::Other, 10, 5, kOneToTwo, true, true, false, 1, 3, 0, 0},
};
// clang-format on

// Answers the case with one kind of curve: the value and the flag of the request the case makes.
std::pair<double, bool> Answer(const Case& c, bool asIntCurve) {
    // Has to live until the request below has been answered, since the curve reads the multiplier
    // then and not when its fields are set.
    CreoMultiplyerScope creo(c.creo);
    // Points at one of the two local curves, so the shared fields and the request go through the
    // base class whichever kind is tested.
    Balancer* balancer = nullptr;
    FloatArithmeticBalancer floatCurve;
    IntArithmeticBalancer intCurve;
    if (asIntCurve) {
        // The casts drop any fraction, which is why rows with a fractional start or growth are
        // marked Float.
        intCurve.startValue = static_cast<int>(c.start);
        intCurve.addValue = static_cast<int>(c.add);
        balancer = &intCurve;
    } else {
        floatCurve.startValue = c.start;
        floatCurve.addValue = c.add;
        floatCurve.isRoundToInt = c.roundToInt;
        balancer = &floatCurve;
    }
    balancer->isUseMultiplyCurve = c.useCurve;
    balancer->isClampCurveMultiply = c.clamp;
    balancer->multiplyCurve = Points(c.keys);

    // True when the request is for an int: an int curve asked for its own type, or a float curve
    // asked for the other. Own on a float curve gives true == false, so a float is asked for.
    const bool askInt = (c.ask == Ask::Own) == asIntCurve;
    if (askInt) {
        // Starts at a value no row expects, so a refusing curve must write the 0 itself; leaving
        // the result untouched would fail the row.
        int result = -1;
        const bool flag = balancer->GetIntValue(result, c.levelIndex);
        return {result, flag};
    }
    float result = -1;
    const bool flag = balancer->GetFloatValue(result, c.levelIndex);
    return {static_cast<double>(result), flag};
}

TEST(Balancer, CurvesGiveTheValueForALevelIndex) {
    for (const Case& c : kCases) {
        for (bool intCurve : {false, true}) {
            // Skips the kind the row is not meant for; Both equals neither value and so runs
            // twice.
            if (c.curve == (intCurve ? Curve::Float : Curve::Int)) continue;
            const auto [value, flag] = Answer(c, intCurve);
            const char* kind = intCurve ? "int curve" : "float curve";
            // Only a result that a float cannot hold exactly, such as 52.777..., needs a
            // tolerance. The other rows must match to the last bit.
            if (c.tolerance > 0) {
                EXPECT_NEAR(value, c.expected, c.tolerance) << c.name << " (" << kind << ")";
            } else {
                EXPECT_EQ(value, c.expected) << c.name << " (" << kind << ")";
            }
            EXPECT_EQ(flag, c.ask == Ask::Own) << c.name << " (" << kind << ")";
        }
    }
}

// Asks one curve twice for the same index with the multiplier changed in between, so a result kept
// from the first request would show.
TEST(Balancer, EveryRequestRecomputesFromTheCurrentMultiplier) {
    FloatArithmeticBalancer curve;
    curve.startValue = 10;
    curve.addValue = 5;
    float value = 0;
    {
        // The inner block closes the scope before the second request: 10 + 15 / 5 = 13 inside it,
        // 10 + 15 = 25 after it. The 25 relies on the multiplier being 1 outside any scope.
        CreoMultiplyerScope creo(5);
        curve.GetFloatValue(value, 3);
        EXPECT_EQ(value, 13);
    }
    curve.GetFloatValue(value, 3);
    EXPECT_EQ(value, 25);
}

TEST(Balancer, ContentFieldsLoadWithTheirDefaults) {
    // Holds the runtime the assets are loaded into, so it must outlive the pointers taken below.
    test::AssetFolder folder;
    folder.Write("Plain", R"({"startValue": 3, "addValue": 1.5})");
    folder.Write("Shaped", R"({
        "_devComment": "doubles by index 4", "isRoundToInt": true, "startValue": 10, "addValue": 5,
        "isUseMultiplyCurve": true, "isClampCurveMultiply": false, "multiplyCurve": [[0, 1], [4, 2]]})");
    // An explicit null is accepted and means the same as leaving the curve out.
    folder.Write("Whole", R"({"startValue": 10, "addValue": 5, "multiplyCurve": null})");

    auto* plain = engine::Resources::Load<FloatArithmeticBalancer>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->_devComment, "");
    EXPECT_FALSE(plain->isUseMultiplyCurve);
    // The one switch that is on when the file does not mention it.
    EXPECT_TRUE(plain->isClampCurveMultiply);
    EXPECT_FALSE(plain->multiplyCurve.has_value());
    EXPECT_FALSE(plain->isRoundToInt);
    EXPECT_EQ(plain->startValue, 3.0f);
    EXPECT_EQ(plain->addValue, 1.5f);

    auto* shaped = engine::Resources::Load<FloatArithmeticBalancer>("Shaped");
    ASSERT_NE(shaped, nullptr);
    EXPECT_EQ(shaped->_devComment, "doubles by index 4");
    EXPECT_TRUE(shaped->isRoundToInt);
    EXPECT_FALSE(shaped->isClampCurveMultiply);
    ASSERT_TRUE(shaped->multiplyCurve.has_value());
    float value = 0;
    // Index 6 lies past the last key at 4, so the result shows that the loaded switches take
    // effect: 70 unclamped, where clamping would give 60.
    EXPECT_TRUE(shaped->GetFloatValue(value, 6));
    EXPECT_EQ(value, 70.0f);

    auto* whole = engine::Resources::Load<IntArithmeticBalancer>("Whole");
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->multiplyCurve.has_value());
    int result = 0;
    // Without a curve the growth is plain: 10 + 5 * 3 = 25.
    EXPECT_TRUE(whole->GetIntValue(result, 3));
    EXPECT_EQ(result, 25);
}

TEST(Balancer, MalformedCurveIsRefusedWithOneErrorNamingFileAndField) {
    struct Bad {
        bool intCurve;
        // Each text carries a single fault, so that one error is the right count. The misspelt
        // addvalue stands beside a valid addValue for this reason; alone it would also leave a
        // field missing.
        const char* json;
        // A part of the expected message; where the text as a whole is at fault it is the reason
        // instead of a field name.
        const char* field;
    };
    const Bad cases[] = {
        {false, R"({"startValue": "ten", "addValue": 5})", "'startValue': expected a number"},
        {false, R"({"startValue": 10})", "'addValue': missing"},
        {false, R"({"startValue": 10, "addvalue": 5, "addValue": 5})", "'addvalue': unknown field"},
        {false, R"({"startValue": 10, "addValue": 5, "isRoundToInt": 1})", "'isRoundToInt'"},
        {false, R"({"startValue": 10, "addValue": 5, "isClampCurveMultiply": "no"})",
         "'isClampCurveMultiply'"},
        {false, R"({"startValue": 10, "addValue": 5, "_devComment": 3})", "'_devComment'"},
        {false, R"({"startValue": 10, "addValue": 5, "multiplyCurve": [[0, 1], [0, 2]]})", "'multiplyCurve'"},
        {false, R"({"startValue": 10, "addValue": 5, "multiplyCurve": 2})", "'multiplyCurve'"},
        {false, R"([10, 5])", "expected an object"},
        {true, R"({"startValue": 10, "addValue": 2.5})", "'addValue': expected a whole number"},
        {true, R"({"startValue": 10, "addValue": 5, "isRoundToInt": true})", "'isRoundToInt': unknown field"},
        {true, R"({"startValue": 10, "addValue": 5,)", "not valid JSON"},
    };
    for (const Bad& c : cases) {
        // A new folder and runtime for each case, so nothing loaded under this name earlier can
        // answer for the next text.
        test::AssetFolder folder;
        folder.Write("BrokenCurve", c.json);
        // Opened just before the load, so the count below covers this load alone.
        engine::LogCapture log;
        // Each branch compares with nullptr itself because the two loads return unrelated pointer
        // types to the conditional.
        const bool loaded = c.intCurve
                                ? engine::Resources::Load<IntArithmeticBalancer>("BrokenCurve") != nullptr
                                : engine::Resources::Load<FloatArithmeticBalancer>("BrokenCurve") != nullptr;
        EXPECT_FALSE(loaded) << c.json;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.json;
        EXPECT_TRUE(log.Contains("BrokenCurve.json")) << c.json;
        EXPECT_TRUE(log.Contains(c.field)) << c.json << " should name " << c.field;
    }
}

}  // namespace
}  // namespace Game::Scripts::Runtime::BalanceSystem
