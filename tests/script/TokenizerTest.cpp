/*
 * Pins how Tokenizer cuts a script line into tokens and how trimText cleans a piece of text. The
 * token cases are a table run as one parameterised test, so each row passes or fails under its own
 * name. The trimming cases run in a loop, and a last test compares the reading that keeps line
 * breaks with the plain one.
 */
#include <gtest/gtest.h>

#include "script/Tokenizer.h"

namespace {

struct TokenCase {
    const char* name;
    const char* line;
    TokenList tokens;
};

// The expected lists show where a token ends. A closing quote ends it even with text right behind,
// so x"a b"y gives two tokens. Inside a group a quote is an ordinary character, so in the last row
// the first closing parenthesis ends the group and the quote after it opens text that runs to the
// end of the line.
const TokenCase kTokenCases[] = {
    {"QuotedText", "title = \"First light\"", {"title", "=", "First light"}},
    {"GroupKeepsBlanks",
     "logo = image (data/logo.png -repeat)",
     {"logo", "=", "image", "data/logo.png -repeat"}},
    {"GroupRightAfterAWord", "ship = 3ds(data/ship.3ds)", {"ship", "=", "3ds", "data/ship.3ds"}},
    {"EmptyGroup", "cam = camera ()", {"cam", "=", "camera", ""}},
    {"CommaIsABlank", "a,b  c", {"a", "b", "c"}},
    {"EqualsSignIsOrdinary", "x=1", {"x=1"}},
    {"EmptyQuotesGiveNoToken", "\"\" x", {"x"}},
    {"NestedGroup", "(a (b c) d)", {"a (b c) d"}},
    {"GroupIsTrimmed", "( a b )", {"a b"}},
    {"EnclosingQuotesOfAGroupAreTrimmed", "(\"a b\")", {"a b"}},
    {"QuoteJoinsTextBeforeIt", "x\"a b\"y", {"xa b", "y"}},
    {"CloseWithoutOpenIsOrdinary", "a)b", {"a)", "b"}},
    // Backslashes: an escaped backslash stays, an escaped ordinary character goes, an
    // escaped quote ends the token in plain mode, an escaped blank separates.
    {"EscapedBackslash", "a\\\\b", {"a\\b"}},
    {"EscapedOrdinaryCharacterGoes", "a\\b", {"a"}},
    {"EscapedQuoteEndsTheToken", "a\\\"b", {"a\"", "b"}},
    {"EscapedBlankSeparates", "a\\ b", {"a", "b"}},
    {"EscapedBackslashIsNotFresh", "\\\\ x", {"\\x"}},
    {"EscapedParenthesis", "a\\(b", {"a(", "b"}},
    // Unclosed quote or group: the rest of the line, uncleaned.
    {"UnclosedQuote", "a \"b c ", {"a", "b c "}},
    {"UnclosedGroup", "a (b (c) ", {"a", "b (c) "}},
    {"QuotedBlanksStay", "\"  spaced  \"", {"  spaced  "}},
    {"EmptyLine", "", {}},
    {"OnlyBlanks", " \t, ", {}},
    {"GroupOfATab", "(\t)", {""}},
    {"ParameterReference", "@0 %0 = 1", {"@0", "%0", "=", "1"}},
    {"QuoteInAGroupThenAnUnclosedQuote", "x (a\"b)\"c) y", {"x", "a\"b", "c) y"}},
};

class TokenizerTable : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerTable, SplitsLineIntoTokens) {
    EXPECT_EQ(Tokenizer::tokenize(GetParam().line), GetParam().tokens)
        << "line: " << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, TokenizerTable, testing::ValuesIn(kTokenCases),
                         [](const testing::TestParamInfo<TokenCase>& info) {
                             // GoogleTest builds the test's name from this, so a row's name must
                             // be unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(TrimText, RemovesOuterBlanksThenOnePairOfEnclosingQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"  a b \t\r\n", "a b"},
        {"\"x\"", "x"},
        {"\"\"x\"\"", "\"x\""},
        {"\"", ""},
        {" \" a \" ", " a "},
        {"\"a", "\"a"},
        {"a\"", "a\""},
        {" \r\n\t ", ""},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        // trimText changes its argument in place, and the table is const, so each case works on a
        // copy.
        std::string text = input;
        Tokenizer::trimText(text);
        EXPECT_EQ(text, expected) << "input: [" << input << "]";
    }
}

}  // namespace

// Only the Objects block's reading turns an escaped n into a line break; everywhere else
// it goes like any escaped ordinary character.
TEST(TokenizerLineBreaks, AnEscapedNBreaksTheLineOnlyWhenAskedFor) {
    EXPECT_EQ(Tokenizer::tokenizeWithLineBreaks("a\\nb (x \"c\\nd\")"),
              TokenList({"a\nb", "x \"c\nd\""}));
    // The first pair of backslashes is used up as one escaped backslash, so the n after it is a
    // plain letter and no break appears. The escaped m goes and leaves nothing behind, hence no
    // second token.
    EXPECT_EQ(Tokenizer::tokenizeWithLineBreaks("\\\\n \\m"), TokenList({"\\n"}));
    EXPECT_EQ(Tokenizer::tokenize("a\\nb"), TokenList({"ab"}));
}
