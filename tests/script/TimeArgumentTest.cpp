/*
 * Table-driven checks of how TimeArgument reads a time out of script text at a given tempo. Each
 * row goes through a fresh TimeArgument, whose read returns a bool and hands back the milliseconds
 * or a reason through its two output arguments. The tables pin the results at two tempos and the
 * exact wording of the refusals. The remaining tests cover tempos of zero and below, and the
 * random state, which reading must leave as it was.
 */
#include <gtest/gtest.h>

#include "script/NextRandom.h"
#include "script/TimeArgument.h"

namespace {

struct GoodTime {
    const char* text;
    uint32_t at120;  // the bundled show's tempo
    uint32_t at90;
};

// Script forms convert exactly as the script converts them; plain numbers are ms.
const GoodTime kGoodTimes[] = {
    {"0", 0, 0},
    {"12500", 12500, 12500},
    {"007", 7, 7},
    {"4294967295", 4294967295u, 4294967295u},
    {"@12.5", 12500, 12500},
    {"@0.0005", 0, 0},
    {"@-0.0005", 0, 0},
    {"@4294967.295", 4294967295u, 4294967295u},
    {"#0.0", 0, 0},
    {"#8.2", 17000, 22666},
    {"#1", 2500, 3333},
    {"#0.0.5", 250, 333},
    {"#-1.8", 2000, 2666},
};

TEST(TimeArgument, ReadsSecondsBarsAndBeatsAndMilliseconds) {
    for (const GoodTime& c : kGoodTimes) {
        for (const auto& [tempo, expected] : {std::pair{120.0f, c.at120}, {90.0f, c.at90}}) {
            // No row expects 1, so a read that returns true without storing a time fails the
            // comparison below.
            uint32_t timeMs = 1;
            std::string reason;
            EXPECT_TRUE(TimeArgument(tempo).read(c.text, timeMs, reason))
                << c.text << ": " << reason;
            EXPECT_EQ(timeMs, expected) << c.text << " at " << tempo;
        }
    }
}

struct BadTime {
    const char* text;
    const char* reason;
};

// The form is judged before the range: text that does not parse gets the long message, while a
// well-formed time outside 0 to 4294967295 ms is told which end it missed.
const BadTime kBadTimes[] = {
    {"", "'' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"abc", "'abc' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"12.5",
     "'12.5' is not a time; write @seconds, #bar.beat or whole milliseconds (seconds take an @)"},
    {"1e3", "'1e3' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"+5", "'+5' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"12ms", "'12ms' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {" 12", "' 12' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"@", "'@' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"#", "'#' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"#.5", "'#.5' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"#1.", "'#1.' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"@1.2.3", "'@1.2.3' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"@1e3", "'@1e3' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"@(rand 1 5)", "'@(rand 1 5)' is not a time; write @seconds, #bar.beat or whole milliseconds"},
    {"-5", "'-5' is before the show's time zero"},
    {"@-1", "'@-1' is before the show's time zero"},
    {"#-1.0", "'#-1.0' is before the show's time zero"},
    {"4294967296", "'4294967296' is beyond the last show time, 4294967295 ms"},
    {"99999999999999999999999999",
     "'99999999999999999999999999' is beyond the last show "
     "time, 4294967295 ms"},
    {"@4294967.296", "'@4294967.296' is beyond the last show time, 4294967295 ms"},
    {"#9999999999.0", "'#9999999999.0' is beyond the last show time, 4294967295 ms"},
};

TEST(TimeArgument, RefusesEverythingElseWithItsReason) {
    for (const BadTime& c : kBadTimes) {
        // A refused read must leave the caller's time untouched, so 77 has to survive it.
        uint32_t timeMs = 77;
        std::string reason;
        EXPECT_FALSE(TimeArgument(120.0f).read(c.text, timeMs, reason)) << c.text;
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(timeMs, 77u) << c.text;
    }
}

TEST(TimeArgument, BarsAndBeatsNeedATempoThatMoves) {
    uint32_t timeMs = 0;
    std::string reason;
    EXPECT_TRUE(TimeArgument(0.0f).read("#0.0", timeMs, reason)) << reason;
    EXPECT_TRUE(TimeArgument(0.0f).read("@3", timeMs, reason)) << reason;
    EXPECT_EQ(timeMs, 3000u);
    EXPECT_FALSE(TimeArgument(0.0f).read("#2.0", timeMs, reason));
    EXPECT_EQ(reason, "'#2.0' has no time at the show's tempo of 0 beats per minute");
    // Four beats at -60 would come to -4000 ms, yet the reason expected here names the tempo and
    // not time zero.
    EXPECT_FALSE(TimeArgument(-60.0f).read("#1.0", timeMs, reason));
    EXPECT_EQ(reason, "'#1.0' has no time at the show's tempo of -60 beats per minute");
}

TEST(TimeArgument, ReadingNeverDrawsFromTheShowsRandomSequence) {
    // The state is compared rather than a drawn number, because drawing one would itself move the
    // sequence.
    const uint32_t before = nextRandomState();
    uint32_t timeMs = 0;
    std::string reason;
    for (const char* text : {"@(rand 1 5)", "#(rand 1 5).0", "@rand(1,5)"}) {
        EXPECT_FALSE(TimeArgument(120.0f).read(text, timeMs, reason)) << text;
    }
    EXPECT_EQ(nextRandomState(), before);
}

}  // namespace
