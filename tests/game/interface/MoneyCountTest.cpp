// The short money format and the amount texts around it: the length of the decimal text picks the form, the
// shown digits are cut, not rounded, and amounts without a 32-bit integer read "max".
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "interface/AmountText.h"
#include "interface/MoneyCount.h"

namespace Game::test {
namespace {

// Tables of amounts go straight into the formatting functions, and the returned text or whole
// number is compared with the expected one. No runtime, scene or saved state takes part, so the
// cases do not depend on each other, and a failure prints its input. The entries sit around the
// points where the form changes: another digit, a half, the ends of the int range, infinity and
// NaN.
TEST(MoneyCount, ShortFormByLengthOfTheDecimalText) {
    struct Case {
        int count;
        const char* text;
    };
    // Up to three characters stay as they are, four to six take "k", seven to nine "m", ten "g",
    // and eleven read "max". So 12345 loses its last three digits and keeps the first of them as
    // the decimal, "12.3k", while -500 has four characters and leaves only the sign before the
    // point.
    for (const Case& c : {Case{7, "7"},
                          {42, "42"},
                          {999, "999"},
                          {1000, "1.0k"},
                          {1999, "1.9k"},
                          {10000, "10.0k"},
                          {12345, "12.3k"},
                          {999999, "999.9k"},
                          {1000000, "1.0m"},
                          {25500000, "25.5m"},
                          {123456789, "123.4m"},
                          {999999999, "999.9m"},
                          {1000000000, "1.0g"},
                          {2147483647, "2.1g"},
                          // The minus sign counts as a character.
                          {-500, "-.5k"},
                          {-5, "-5"},
                          {-1000000000, "max"},
                          {std::numeric_limits<int>::min(), "max"}})
        EXPECT_EQ(MoneyCount::GetShortMoneyType(c.count), c.text) << c.count;
}

TEST(AmountText, WholeNumbersRoundHalfToEvenAndHaveNoneOutsideTheRange) {
    struct Case {
        float amount;
        std::optional<int> whole;
    };
    // The int limits are not symmetric in float: 2147483648 is already one too many, while
    // -2147483648 fits exactly and the next float below it is -2147483904. The lowest int is
    // written as a subtraction because its positive literal does not fit an int. NaN gives 0, not
    // an empty result.
    for (const Case& c : {Case{2.5f, 2},
                          {3.5f, 4},
                          {-2.5f, -2},
                          {999.6f, 1000},
                          {1000.5f, 1000},
                          {1001.5f, 1002},
                          {2147483648.0f, std::nullopt},
                          {-2147483648.0f, -2147483647 - 1},
                          {-2147483904.0f, std::nullopt},
                          {std::numeric_limits<float>::infinity(), std::nullopt},
                          {std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(AmountText::ToInt(c.amount), c.whole) << c.amount;
    EXPECT_EQ(AmountText::General(250.0f), "250");
    EXPECT_EQ(AmountText::General(12.5f), "12.5");
}

TEST(AmountText, IncomeCutsToOneDecimalBelowAThousandAndIsWholeFromThere) {
    struct Case {
        float perSecond;
        const char* text;
    };
    // 999.99 stays "999.9" because it is cut before it could round up to 1000; from 1000 on the
    // decimal goes.
    for (const Case& c : {Case{12.37f, "12.3$/sec."},
                          {0.05f, "0.0$/sec."},
                          {0.0f, "0.0$/sec."},
                          {999.99f, "999.9$/sec."},
                          {1000.0f, "1000$/sec."},
                          {1234.5f, "1234$/sec."},
                          {3e9f, "max$/sec."}})
        EXPECT_EQ(AmountText::Income(c.perSecond), c.text) << c.perSecond;
}

}  // namespace
}  // namespace Game::test
