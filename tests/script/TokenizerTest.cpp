#include <gtest/gtest.h>

#include "script/Tokenizer.h"

namespace {

struct TokenCase {
    const char* line;
    TokenList tokens;
};

const TokenCase kTokenCases[] = {
    {"title = \"First light\"", {"title", "=", "First light"}},
    {"logo = image (data/logo.png -repeat)", {"logo", "=", "image", "data/logo.png -repeat"}},
    {"ship = 3ds(data/ship.3ds)", {"ship", "=", "3ds", "data/ship.3ds"}},
    {"cam = camera ()", {"cam", "=", "camera", ""}},
    {"a,b  c", {"a", "b", "c"}},
    {"x=1", {"x=1"}},
    {"\"\" x", {"x"}},
    {"(a (b c) d)", {"a (b c) d"}},
    {"( a b )", {"a b"}},
    {"(\"a b\")", {"a b"}},
    {"x\"a b\"y", {"xa b", "y"}},
    {"a)b", {"a)", "b"}},
    // Backslashes: an escaped backslash stays, an escaped ordinary character goes, an
    // escaped quote ends the token in plain mode, an escaped blank separates.
    {"a\\\\b", {"a\\b"}},
    {"a\\b", {"a"}},
    {"a\\\"b", {"a\"", "b"}},
    {"a\\ b", {"a", "b"}},
    {"\\\\ x", {"\\x"}},
    {"a\\(b", {"a(", "b"}},
    // Unclosed quote or group: the rest of the line, uncleaned.
    {"a \"b c ", {"a", "b c "}},
    {"a (b (c) ", {"a", "b (c) "}},
    {"\"  spaced  \"", {"  spaced  "}},
    {"", {}},
    {" \t, ", {}},
    {"(\t)", {""}},
    {"@0 %0 = 1", {"@0", "%0", "=", "1"}},
    {"x (a\"b)\"c) y", {"x", "a\"b", "c) y"}},
};

class TokenizerTable : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerTable, SplitsLineIntoTokens) {
    EXPECT_EQ(Tokenizer::tokenize(GetParam().line), GetParam().tokens)
        << "line: " << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, TokenizerTable, testing::ValuesIn(kTokenCases));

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
        std::string text = input;
        Tokenizer::trimText(text);
        EXPECT_EQ(text, expected) << "input: [" << input << "]";
    }
}

}  // namespace
