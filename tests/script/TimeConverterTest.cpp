/*
 * Checks the conversion of script time tokens to signed 64-bit milliseconds, and the narrowing of
 * such a value to an unsigned 32-bit show time. The tempo is a plain field of the converter, read
 * at each conversion, so the tests change it between calls on one object.
 */
#include <gtest/gtest.h>

#include "script/TimeConverter.h"

namespace {

struct TimeCase {
    const char* token;
    int64_t at60;
    int64_t at120;
};

// Unlike a checked reading, this conversion has no way to refuse: a token without a usable time,
// such as 5 or @, gives 0.
const TimeCase kTimes[] = {
    {"#0.0", 0, 0},       {"#1.0", 4000, 2000}, {"#0.1", 1000, 500},  {"#1.2", 6000, 3000},
    {"#0.0.5", 500, 250}, {"#2", 10000, 5000},  {"@2.5", 2500, 2500}, {"@-1", -1000, -1000},
    {"@0.0005", 0, 0},    {"@-0.0005", 0, 0},   {"5", 0, 0},          {"@", 0, 0},
};

TEST(ToMilliseconds, ConvertsBarsBeatsAndSecondsAtTheTempo) {
    TimeConverter times;
    for (const TimeCase& c : kTimes) {
        times.tempo = 60.0f;
        EXPECT_EQ(times.toMilliseconds(c.token), c.at60) << c.token << " at 60";
        times.tempo = 120.0f;
        EXPECT_EQ(times.toMilliseconds(c.token), c.at120) << c.token << " at 120";
    }
}

TEST(ToMilliseconds, TimesBeyondThirtyTwoBitsSaturateInsteadOfWrapping) {
    TimeConverter times;
    EXPECT_EQ(times.toMilliseconds("@99999999999"), 99999999999000);
    // Four hundred digits are more than a double can hold, so the result must be the limit itself,
    // with the sign kept.
    EXPECT_EQ(times.toMilliseconds("@" + std::string(400, '9')), TimeConverter::kMaxMagnitudeMs);
    EXPECT_EQ(times.toMilliseconds("@-" + std::string(400, '9')), -TimeConverter::kMaxMagnitudeMs);
    EXPECT_EQ(TimeConverter::toShowTime(99999999999000), UINT32_MAX);
    EXPECT_EQ(TimeConverter::toShowTime(4294967295), 4294967295u);
    EXPECT_EQ(TimeConverter::toShowTime(3000000000), 3000000000u);
    EXPECT_EQ(TimeConverter::toShowTime(-1000), 0u);
}

TEST(ToMilliseconds, TempoZeroKeepsTimeZeroAndSendsLaterBeatsPastTheEnd) {
    TimeConverter times;
    times.tempo = 0.0f;
    EXPECT_EQ(times.toMilliseconds("#0.0"), 0);
    // A beat lasts 60000 / tempo ms, which has no finite value at tempo 0; beat zero must still
    // give 0.
    EXPECT_EQ(times.toMilliseconds("#0.1"), TimeConverter::kMaxMagnitudeMs);
    EXPECT_EQ(times.toMilliseconds("#-1.0"), -TimeConverter::kMaxMagnitudeMs);
    EXPECT_EQ(times.toMilliseconds("@2"), 2000);
}

}  // namespace
