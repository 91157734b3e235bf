/*
 * Pins the rounding of file sizes into French units, and the mapping of an arbitrary text scale or
 * rate to one of the fixed choices on offer. Tables of input and expected output drive the
 * functions directly, with no shared state.
 */
#include "logic/file_size.h"
#include "logic/setting_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quillora {
namespace {

TEST(FileSize, UsesFrenchUnits)
{
    struct Case {
        std::optional<std::int64_t> bytes;
        const char* text;
    };
    // The unit is chosen before rounding: 1048575 bytes is just under 1 Mo, so it stays in Ko and
    // rounds to 1024, while 1536 is 1.5 Ko and shows as 2.
    const Case cases[] = {
        {std::nullopt, ""},   {0, "0 o"},          {1023, "1023 o"},    {1024, "1 Ko"},        {1536, "2 Ko"},
        {1048575, "1024 Ko"}, {1048576, "1.0 Mo"}, {1572864, "1.5 Mo"}, {10485760, "10.0 Mo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFileSize(c.bytes), c.text) << (c.bytes ? *c.bytes : -1);
}

TEST(SettingSteps, ShowTheNearestChoiceWithTiesToTheSmallerOne)
{
    struct ScaleCase {
        double scale;
        std::size_t step;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const ScaleCase& c : {ScaleCase{1.07, 1},
                               {1.075, 1},
                               {0.85, 0},
                               {0.1, 0},
                               {1.5, 4},
                               {3.0, 4},
                               {1.2, 2},
                               {1.24, 3},
                               {nan, 1}})
        EXPECT_EQ(textSizeStepIndex(c.scale), c.step) << c.scale;
    EXPECT_EQ(kTextSizeSteps[textSizeStepIndex(1.07)].labelKey, "account.textSizeNormal");

    struct RateCase {
        double rate;
        double shown;
    };
    // 0.425 lies halfway between 0.35 and 0.5, and 0.6 halfway between 0.5 and 0.7, so both take
    // the smaller; NaN compares false with everything and must still land on a choice.
    for (const RateCase& c :
         {RateCase{0.425, 0.35}, {0.6, 0.5}, {0.61, 0.7}, {2.0, 0.7}, {0.0, 0.35}, {nan, 0.35}})
        EXPECT_EQ(closestRate(c.rate), c.shown) << c.rate;
}

} // namespace
} // namespace quillora
