/*
 * Checks how a tokenized script line is matched against a pattern, and which texts count as
 * numbers and times. Matching is not a pure test: when a number placeholder meets a rand form, the
 * form is drawn from the shared generator and its token is overwritten with the result. The rand
 * tests therefore read the generator's state first and work out from it what the draw must give.
 * They use relative states, so they do not depend on the order in which tests run.
 */
#include <gtest/gtest.h>

#include "script/NextRandom.h"
#include "script/NumberText.h"
#include "script/PatternMatcher.h"

namespace {

TokenList tokens(const std::string& line) {
    return Tokenizer::tokenize(line);
}

TEST(MatchTokens, NeedsEqualLengthAndEveryPositionToPass) {
    const TokenList set = tokens("%t %s = %n");
    TokenList line = tokens("@1 x.zoom = 1");
    EXPECT_TRUE(PatternMatcher::matchTokens(line, set));
    // `=` does not split a token by itself, so this line comes out shorter than the pattern.
    line = tokens("@1 x.zoom=1");
    EXPECT_FALSE(PatternMatcher::matchTokens(line, set));
    line = tokens("@1 x.zoom = one");
    EXPECT_FALSE(PatternMatcher::matchTokens(line, set));
    line = tokens("1 x.zoom = 1");
    EXPECT_FALSE(PatternMatcher::matchTokens(line, set));
    line = tokens("@1 x.zoom EQ 1");
    EXPECT_FALSE(PatternMatcher::matchTokens(line, set));
    // Literals compare exactly; a line token is never taken as a placeholder.
    EXPECT_FALSE(PatternMatcher::matchText("@1 Enable (a)", "%t enable %s"));
    EXPECT_FALSE(PatternMatcher::matchText("%t enable %s", "@1 enable %s"));
    // Empty parentheses still make a token, unlike the empty quotes below.
    EXPECT_TRUE(PatternMatcher::matchText("x = ()", "%s = %s"));
    EXPECT_FALSE(PatternMatcher::matchText("x = \"\"", "%s = %s"));  // no token
    EXPECT_TRUE(PatternMatcher::matchText("", ""));
}

TEST(IsNumber, AcceptsDigitsWithLeadingMinusAndOnePoint) {
    // The check looks at characters, not at value: a lone minus or point passes without a digit,
    // while an exponent or a plus sign fails. A rand form needs more than the bare word, and
    // `random(` is not taken for one.
    const std::pair<const char*, bool> cases[] = {
        {"0", true},
        {"42", true},
        {"-3", true},
        {"2.5", true},
        {"-.5", true},
        {".5", true},
        {"5.", true},
        {"-", true},
        {".", true},
        {"-.", true},
        {"", false},
        {"1e3", false},
        {"+1", false},
        {"1-2", false},
        {"1.2.3", false},
        {"--1", false},
        {"a", false},
        {" 1", false},
        {"1 ", false},
        {"rand", false},
        {"random(1,2)", false},
        {"rand(1,2,3,4)", true},
        {"rand 5", true},
        {"rand(1,2) x", false},
        {"RAND(1,2)", false},
    };
    for (const auto& [text, expected] : cases) {
        // isNumber may rewrite its argument, so it gets a copy of the text.
        std::string token = text;
        EXPECT_EQ(PatternMatcher::isNumber(token), expected) << "token: [" << text << "]";
    }
}

TEST(IsTime, AcceptsBarsAndBeatsOrSecondsAndNeverChangesTheToken) {
    // Beats may be left out, as in `#2`, and may have a fraction, as in `#0.0.5`. After `#`, the
    // bar and a beat that follows its point need digits, while `@.` passes as seconds.
    const std::pair<const char*, bool> cases[] = {
        {"#0.0", true}, {"#1.2", true}, {"#2", true},        {"#0.0.5", true},  {"#-1.5", true},
        {"@2.5", true}, {"@-1", true},  {"@.", true},        {"#1.", false},    {"#.5", false},
        {"#", false},   {"@", false},   {"5", false},        {"@1.2.3", false}, {"@x", false},
        {"$1", false},  {"", false},    {"#0.0.0.5", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PatternMatcher::isTime(text), expected) << "token: [" << text << "]";
    }
    // A rand form passes as a time: a copy is drawn, the token itself stays as it is.
    const std::string token = "@rand(1,2)";
    const uint32_t before = nextRandomState();
    EXPECT_TRUE(PatternMatcher::isTime(token));
    EXPECT_EQ(token, "@rand(1,2)");
    // The draw made on the copy still moves the shared generator on, so asking twice uses up two
    // draws.
    EXPECT_NE(nextRandomState(), before);
}

// Draws a rand form; draw is the value the shared sequence gave for it.
std::string drawn(const std::string& form, int& draw) {
    // Looks ahead through a separate sequence, which leaves the shared state for isNumber to draw
    // from. It must come before that call.
    draw = RandomSequence(nextRandomState()).next();
    std::string token = form;
    EXPECT_TRUE(PatternMatcher::isNumber(token)) << form;
    return token;
}

TEST(RandForm, DrawsAMultipleOfStepBetweenTheBounds) {
    struct Case {
        const char* form;
        double (*expected)(int draw);
    };
    // The bounds are counted in steps. `rand(2,20,2)` runs from step 1 to step 10, ten values, so
    // a draw of 41 gives (41 % 10 + 1) * 2 = 4. With a range wider than the largest draw, 32767,
    // the draw itself is the result.
    const Case cases[] = {
        {"rand(1,6)", [](int r) { return r % 6 + 1.0; }},
        {"rand(0,1,0.25)", [](int r) { return (r % 5) * 0.25; }},
        {"rand(-10,-5)", [](int r) { return r % 6 - 10.0; }},
        {"rand(100000,100000)", [](int) { return 100000.0; }},
        {"rand(3)", [](int r) { return r % -2 + 3.0; }},  // high bound 0: n = -2
        {"rand()", [](int) { return 0.0; }},              // n = 1: draws, always 0
        {"rand(0,10000000000)", [](int r) { return double(r); }},
        {"rand(2,20,2)", [](int r) { return (r % 10 + 1) * 2.0; }},
    };
    for (const Case& c : cases) {
        int draw = 0;
        const std::string text = drawn(c.form, draw);
        // Exact comparison works because these results fit in the five significant digits the text
        // keeps.
        EXPECT_EQ(NumberText::readDouble(text), c.expected(draw)) << c.form << " gave " << text;
    }
    int draw = 0;
    const std::string whole = drawn("rand(1,6)", draw);
    EXPECT_EQ(whole, std::to_string(draw % 6 + 1));  // a whole value has no fraction
}

TEST(RandForm, EmptyOrInfiniteRangeGivesZeroWithoutDrawing) {
    // `rand(5,4)` has 4 - 5 + 1 = 0 values, which cannot be a divisor, and a step of 0 gives no
    // finite count. Unlike `rand()`, which has one value and draws, these leave the state alone.
    for (const char* form : {"rand(5,4)", "rand(1,6,0)", "rand(0,0,0)", "rand(nan,3)"}) {
        const uint32_t before = nextRandomState();
        std::string token = form;
        EXPECT_TRUE(PatternMatcher::isNumber(token)) << form;
        EXPECT_EQ(token, "0") << form;
        EXPECT_EQ(nextRandomState(), before) << form;
    }
}

TEST(RandForm, DrawnTextStaysANumberForLargeAndSmallValues) {
    // Results are rounded to five digits and written without an exponent, because isNumber refuses
    // `e`. So 123456 becomes 123460, not 1.2346e+05.
    const std::pair<double, const char*> cases[] = {
        {6, "6"},
        {0.25, "0.25"},
        {123456, "123460"},
        {-1e7, "-10000000"},
        {0.00001234567, "0.000012346"},
        {1.5, "1.5"},
        {0.1, "0.1"},
    };
    for (const auto& [value, expected] : cases) {
        std::string text = NumberText::fiveSignificantDigits(value);
        EXPECT_EQ(text, expected) << value;
        EXPECT_TRUE(PatternMatcher::isNumber(text)) << text;
    }
}

TEST(RandForm, LineDrawsEachFormOnceAcrossPatterns) {
    TokenList line = tokens("@0 pipe \"rand(0,4)\" = buffer");
    const uint32_t before = nextRandomState();
    // The match fails at the last token, but `%n` has been passed by then and the form in the line
    // is already replaced by its number.
    EXPECT_FALSE(PatternMatcher::matchTokens(line, tokens("%t pipe %n = display")));
    const std::string afterFirst = line[2];
    EXPECT_TRUE(PatternMatcher::matchTokens(line, tokens("%t pipe %n = buffer")));
    EXPECT_EQ(line[2], afterFirst);
    // One step from the saved state must equal the shared state, which shows that the second
    // pattern drew nothing.
    RandomSequence once(before);
    once.next();
    EXPECT_EQ(nextRandomState(), once.currentState());
}

}  // namespace
