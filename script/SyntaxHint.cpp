/*
 * Guesses what a line of the script was meant to say and returns one hint, often with the
 * corrected line in it, or an empty string when no guess fits. The entry points for resources,
 * objects, events and headers split the text into a WrittenLine and try their checks in a fixed
 * order, where the first answer wins. The checks work by token position, so the indexes in them
 * follow the written form of the block's lines. For events, a count of the tokens before the
 * repeat clause goes along, so that a check can tell the event from its repetition.
 */
#include "script/SyntaxHint.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "script/NearestName.h"
#include "script/NumberText.h"
#include "script/RepeatClause.h"
#include "script/RepeatHint.h"
#include "script/WrittenLine.h"

namespace {

const char* const kEventWords[] = {"enable", "disable", "reset", "pipe", "start", "end", "run"};
// The event words whose names or call must form one token; ungroupedList looks at these alone.
const char* const kListEvents[] = {"enable", "disable", "reset", "run"};
const char* const kBlockNames[] = {"Header", "Resources", "Objects", "Script"};
const char* const kHeaderKeys[] = {"title", "music", "fullscreen", "bpm", "size"};
// A number written out longer than this is no value a parameter takes.
constexpr size_t kLongestPlainNumber = 12;

std::string didYouMean(const std::string& line, const std::string& reason) {
    return "did you mean `" + line + "`? " + reason;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(const std::string& text) {
    // Empty text is no number, which makes hasExponent refuse "8e" and "8e-".
    if (text.empty()) return false;
    for (char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

bool isReference(const std::string& token) {
    return !token.empty() && token[0] == '%';
}

bool looksLikeTime(const std::string& token) {
    return WrittenLine::looksLikeTime(token);
}

bool isOneOf(const std::string& word, const char* const* words, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (word == words[i]) return true;
    }
    return false;
}

bool isEventWord(const std::string& word) {
    return isOneOf(word, kEventWords, sizeof kEventWords / sizeof kEventWords[0]);
}

std::string lowerCase(std::string text) {
    // tolower is defined only for unsigned char values and EOF, so a negative char, as in UTF-8
    // text, has to be converted first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "8e-2" and the like: the C library would read them, the script's number test does not.
bool hasExponent(const std::string& token) {
    const size_t e = token.find_first_of("eE");
    // An e at the very start, as in "enable" or "end", has no number in front of it.
    if (e == std::string::npos || e == 0 || !NumberText::isPlainNumber(token.substr(0, e)))
        return false;
    size_t digitsAt = e + 1;
    if (digitsAt < token.size() && (token[digitsAt] == '-' || token[digitsAt] == '+')) ++digitsAt;
    return allDigits(token.substr(digitsAt));
}

// "@1" or "#1.0" for a bare "1": the two ways a time is written.
std::string secondsForm(const std::string& number) {
    return "@" + number;
}

std::string barsForm(const std::string& number) {
    // A whole number gets ".0" because TimeConverter reads "#2" as bar 2, beat 2; "1.2" already
    // names its beat and becomes "#1.2".
    return number.find('.') == std::string::npos ? "#" + number + ".0" : "#" + number;
}

std::string withoutExponent(const std::string& token) {
    const double value = std::strtod(token.c_str(), nullptr);
    char text[64];
    // "8e-2" prints as 0.08. %g itself turns to an exponent below 1e-4 and from 1e15 up, so "1e20"
    // prints as 1e+20 and goes on to the last line.
    std::snprintf(text, sizeof text, "%.15g", value);
    const std::string plain(text);
    if (plain.find_first_of("eE") == std::string::npos) return plain;
    return NumberText::fiveSignificantDigits(value);
}

// The tokens of an event line that come before a repeat clause.
size_t eventTokenCount(const WrittenLine& line) {
    // The clause is split off a local list; the line keeps its tokens, and bareLength still looks
    // at them.
    TokenList tokens = line.all();
    RepeatClause::split(tokens);
    return tokens.size();
}

}  // namespace

std::string SyntaxHint::forResource(std::string_view text) {
    const WrittenLine line(text);
    if (!line.valid()) return std::string();
    if (!missingEnd(line).empty()) return missingEnd(line);
    const std::string common = commonMistake(line, line.size());
    if (!common.empty()) return common;
    // In `a = image (b) -c` the group is token 3 and the stray switch token 4, so a shorter line
    // has no switch to move inside.
    if (line.size() < 5 || line.token(1) != "=" || line.token(4).rfind('-', 0) != 0) {
        return std::string();
    }
    if (line.token(2) == "image") {
        return didYouMean(line.grouped(3, line.size() - 1),
                          "switches go inside the parentheses, after the file name");
    }
    if (line.token(2) == "buffer") {
        return didYouMean(line.grouped(3, line.size() - 1),
                          "switches go inside the parentheses, after the size");
    }
    return std::string();
}

std::string SyntaxHint::forObject(std::string_view text) {
    const WrittenLine line(text);
    if (!line.valid()) return std::string();
    if (!missingEnd(line).empty()) return missingEnd(line);
    const std::string common = commonMistake(line, line.size());
    if (!common.empty()) return common;
    if (line.size() < 3 || line.token(1) != "=") return std::string();
    // Three tokens are a name, = and a type. Index 3 lies past the last of them, hence the blank
    // in front of the pair.
    if (line.size() == 3) {
        return didYouMean(line.inserted(3, " ()"),
                          "the arguments go in parentheses, an empty pair when there are none");
    }
    // Four tokens already have the right shape, with one token for the arguments; only a fifth
    // shows that they were not grouped.
    if (line.size() > 4) {
        return didYouMean(line.grouped(3, line.size() - 1),
                          "the arguments go in one pair of parentheses");
    }
    return std::string();
}

std::string SyntaxHint::forEvent(std::string_view text) {
    const WrittenLine line(text);
    // The empty line has to leave here, since bareTime reads token 0 before it tests the size.
    if (!line.valid() || line.size() == 0) return std::string();
    const size_t count = eventTokenCount(line);
    std::string hint = missingEnd(line);
    // From here on a check runs only while hint is empty, so one mistake is told at a time: `4
    // a=2` gets the hint about its time, not the one about its =.
    if (hint.empty()) hint = bareTime(line);
    if (hint.empty()) hint = commonMistake(line, count);
    if (hint.empty()) hint = RepeatHint::forEvent(line, count);
    if (hint.empty()) hint = bareLength(line, count);
    if (hint.empty()) hint = eventWord(line, count);
    if (hint.empty()) hint = ungroupedList(line, count);
    if (hint.empty()) hint = rampKeyword(line, count);
    if (hint.empty()) hint = levelKeyword(line, count);
    return hint;
}

std::string SyntaxHint::forHeader(std::string_view text) {
    const WrittenLine line(text);
    if (!line.valid() || line.size() == 0) return std::string();
    const std::string hint = missingEnd(line);
    return hint.empty() ? commonMistake(line, line.size()) : hint;
}

std::string SyntaxHint::forHeaderKey(std::string_view text) {
    const WrittenLine line(text);
    if (!line.valid() || line.size() == 0) return std::string();
    const std::vector<std::string> keys(std::begin(kHeaderKeys), std::end(kHeaderKeys));
    const std::string key = NearestName::find(line.token(0), keys);
    // With no known key near enough, nothing is suggested.
    if (key.empty()) return std::string();
    return didYouMean(line.replaced(0, key), "`" + line.token(0) + "` is no header key");
}

std::string SyntaxHint::forParameter(const std::string& reference, size_t passed,
                                     bool inScriptBlock) {
    // The reference is the whole token ("%0.alpha" is "%0"); its number is what counts.
    size_t digits = 1;
    while (digits < reference.size() && isDigit(reference[digits])) ++digits;
    const std::string number = digits > 1 ? reference.substr(0, digits) : reference;
    const std::string what = "`" + number + "` stands for nothing: ";
    if (inScriptBlock) return what + "only the lines of a sub-script take parameters";
    if (passed == 0) return what + "the call passed no parameters";
    if (passed == 1) return what + "the call passed 1 parameter, %0";
    // Numbering begins at 0, so 3 parameters are %0 to %2. At least 2 were passed here, so the
    // subtraction cannot wrap.
    return what + "the call passed " + std::to_string(passed) + " parameters, %0 to %" +
           std::to_string(passed - 1);
}

// Here count is how many leading tokens to look at: the whole line for resources, objects and
// headers, the part before the repeat clause for events.
std::string SyntaxHint::commonMistake(const WrittenLine& line, size_t count) {
    std::string hint = decimalComma(line, count);
    if (hint.empty()) hint = gluedEquals(line, count);
    if (hint.empty()) hint = exponent(line, count);
    if (hint.empty()) hint = bareRandom(line, count);
    return hint;
}

// "0,5": the comma split it into two tokens, 0 and 5.
std::string SyntaxHint::decimalComma(const WrittenLine& line, size_t count) {
    for (size_t i = 0; i + 1 < count; ++i) {
        // The comma must touch both tokens: "0,5" qualifies, "0, 5" does not.
        const size_t comma = line.endOf(i);
        if (comma >= line.text().size() || line.text()[comma] != ',' ||
            line.startOf(i + 1) != comma + 1) {
            continue;
        }
        const std::string& before = line.token(i);
        // A time can hold the comma too, as in "@0,5". The size test keeps out a sign with nothing
        // after it.
        const bool number = NumberText::isPlainNumber(before) ||
                            (before.size() > 1 && looksLikeTime(before) && !isReference(before));
        // In "1.5,2" the first number has its point already, so the comma does separate two
        // values. The digits test turns away "0,-5" and "0,x".
        if (!number || before.find('.') != std::string::npos || !allDigits(line.token(i + 1))) {
            continue;
        }
        std::string fixed(line.text());
        fixed[comma] = '.';
        return didYouMean(fixed, "decimals take a point; a comma separates like a blank");
    }
    return std::string();
}

std::string SyntaxHint::gluedEquals(const WrittenLine& line, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const std::string& token = line.token(i);
        const size_t equals = token.find('=');
        // A token that differs from its written form, such as a group in parentheses, is skipped:
        // an = in there belongs to its contents.
        if (token == "=" || equals == std::string::npos || line.written(i) != token) continue;
        const std::string before = token.substr(0, equals);
        const std::string after = token.substr(equals + 1);
        // "a=1" becomes "a = 1", "a=" becomes "a =" and "=1" becomes "= 1". Only the first = is
        // split off.
        std::string spaced = before.empty() ? "=" : before + " =";
        if (!after.empty()) spaced += " " + after;
        return didYouMean(line.replaced(i, spaced), "blanks are needed around =");
    }
    return std::string();
}

std::string SyntaxHint::exponent(const WrittenLine& line, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (line.written(i) != line.token(i) || !hasExponent(line.token(i))) continue;
        const std::string plain = withoutExponent(line.token(i));
        // "1e14" takes 15 characters written out and gets a sentence without a corrected line;
        // "8e-2" takes 4 and is replaced by 0.08.
        if (plain.size() > kLongestPlainNumber) {
            return "numbers are written without an exponent, and `" + line.token(i) +
                   "` written out would take " + std::to_string(plain.size()) +
                   " characters: no parameter needs a value that large or that small";
        }
        return didYouMean(line.replaced(i, plain), "numbers are written without an exponent");
    }
    return std::string();
}

// rand(2,4) unquoted splits into the word rand and the group 2,4.
std::string SyntaxHint::bareRandom(const WrittenLine& line, size_t count) {
    for (size_t i = 0; i + 1 < count; ++i) {
        // The group must touch the word; in `rand (2,4)` the blank makes them two separate values.
        if (line.token(i) != "rand" || line.startOf(i + 1) != line.endOf(i) ||
            line.written(i + 1).front() != '(') {
            continue;
        }
        const std::string_view text = line.text();
        // Cut from the text and not built from tokens, so that the parentheses and everything
        // between them stay as written.
        const std::string form(text.substr(line.startOf(i), line.endOf(i + 1) - line.startOf(i)));
        const std::string fixed = std::string(text.substr(0, line.startOf(i))) + "\"" + form +
                                  "\"" + std::string(text.substr(line.endOf(i + 1)));
        return didYouMean(fixed, "a rand form needs quotes to stay one value");
    }
    return std::string();
}

// A block's name line inside another block: the block before it never ended, so its
// lines run on into the next block's.
std::string SyntaxHint::missingEnd(const WrittenLine& line) {
    // The name has to stand alone and bare; in quotes or parentheses it would not be a block's
    // name line.
    if (line.size() != 1 || line.written(0) != line.token(0)) return std::string();
    const std::string& name = line.token(0);
    // rfind at position 0 tests just the start, so whatever follows "Sub:" is accepted as a name.
    const bool blockName = name.rfind("Sub:", 0) == 0 ||
                           isOneOf(name, kBlockNames, sizeof kBlockNames / sizeof kBlockNames[0]);
    if (!blockName) return std::string();
    return "the block above has no `End`: write `End` on the line before `" + name + "`";
}

// "... in 10", "... every 1 times 4": a number where a length or an interval belongs.
std::string SyntaxHint::bareLength(const WrittenLine& line, size_t count) {
    // Runs to the end of the line and not to count, because `every` and `until` are looked for in
    // the repeat clause. Tokens 0 and 1, the time and the event or target, are passed over.
    for (size_t i = 2; i + 1 < line.size(); ++i) {
        const std::string& word = line.token(i);
        // The side of count decides: `in` matters only before the repeat clause, the other two
        // only inside it. For `#0 a = 1 to 2 in 10` the 10 is offered as @10 and as #10.0.
        const bool length = word == "in" && i < count;
        const bool repeat = (word == "every" || word == "until") && i >= count;
        const std::string& number = line.token(i + 1);
        if ((!length && !repeat) || !NumberText::isPlainNumber(number) ||
            line.written(i + 1) != number) {
            continue;
        }
        const char* what = word == "until" ? "a time" : word == "in" ? "a length" : "an interval";
        return "did you mean `" + line.replaced(i + 1, secondsForm(number)) + "` or `" +
               line.replaced(i + 1, barsForm(number)) + "`? " + what +
               " begins with @ (seconds) or # (bars.beats)";
    }
    return std::string();
}

// "4 start", "0.5 enable (x)": a number where the time belongs.
std::string SyntaxHint::bareTime(const WrittenLine& line) {
    const std::string& first = line.token(0);
    // A number alone on the line gets no guess; "4 start" is offered as "@4 start" and "#4.0
    // start".
    if (line.size() < 2 || !NumberText::isPlainNumber(first) || line.written(0) != first)
        return std::string();
    return "did you mean `" + line.replaced(0, secondsForm(first)) + "` or `" +
           line.replaced(0, barsForm(first)) +
           "`? a time begins with @ (seconds) or # (bars.beats)";
}

// "#0 hide (x)", "#0 Enable (x)", "#0 back.zoom 2".
std::string SyntaxHint::eventWord(const WrittenLine& line, size_t count) {
    if (count < 2 || !looksLikeTime(line.token(0))) return std::string();
    const std::string& word = line.token(1);
    // Leaves known events, parameter references and targets with their = alone. It has to come
    // before the lower-case test, or the target in `#0 Run = 2` would be taken for the event
    // `run`.
    if (isEventWord(word) || isReference(word) || word.find('=') != std::string::npos ||
        (count > 2 && line.token(2) == "=")) {
        return std::string();
    }
    if (isEventWord(lowerCase(word))) {
        return didYouMean(line.replaced(1, lowerCase(word)), "event words are lower case");
    }
    // Both guesses below are for exactly a time, a word and one more token.
    if (count != 3) return std::string();
    // A point marks a target with a property, so `#0 back.zoom 2` becomes `#0 back.zoom = 2`.
    if (word.find('.') != std::string::npos) {
        return didYouMean(line.inserted(2, "= "), "a value is set with target = value");
    }
    return "`" + word +
           "` is no event word; the events are enable, disable, reset, pipe, start, end and "
           "run, and target = value";
}

// "#0 enable cam truck", "#0 run flash 0.8": the list must be one token.
std::string SyntaxHint::ungroupedList(const WrittenLine& line, size_t count) {
    // Time, word and at least two more tokens: a single name needs no grouping.
    if (count < 4 || !looksLikeTime(line.token(0))) return std::string();
    const std::string& word = line.token(1);
    // "(logo) now": the list is grouped already, and the words after it are something else.
    if (!isOneOf(word, kListEvents, sizeof kListEvents / sizeof kListEvents[0]) ||
        line.written(2).front() == '(') {
        return std::string();
    }
    // Grouping stops at count - 1, which leaves a repeat clause outside the parentheses.
    return didYouMean(line.grouped(2, count - 1),
                      word == "run" ? "the sub-script and its parameters go in parentheses"
                                    : "a list of names goes in parentheses");
}

// TIME target = FROM to TO in LENGTH, or = to TO in LENGTH, with one keyword left out.
std::string SyntaxHint::rampKeyword(const WrittenLine& line, size_t count) {
    if (count < 5 || !looksLikeTime(line.token(0)) || line.token(2) != "=") return std::string();
    // Counts the tokens before `using`. A whole ramp has 8, or 7 when it has no FROM, so with one
    // keyword left out 7 or 6 remain.
    size_t core = 3;
    while (core < count && line.token(core) != "using") ++core;
    // False from core on, so a word after `using` never matches and no test needs a length check
    // of its own.
    const auto is = [&](size_t i, const char* word) { return i < core && line.token(i) == word; };
    const char* const reason = "a ramp reads target = FROM to TO in LENGTH";
    // `#0 a = 1 to 2 #4` lacks its `in`; token 6 must look like a time to be taken for the length.
    if (core == 7 && is(4, "to") && !is(5, "in") && looksLikeTime(line.token(6))) {
        return didYouMean(line.inserted(6, "in "), reason);
    }
    // `#0 a = 1 2 in #4` lacks its `to`. The test of token 3 spares `#0 a = to 2 in #4`, which
    // also has 7 tokens and is complete.
    if (core == 7 && is(5, "in") && !is(4, "to") && !is(3, "to")) {
        return didYouMean(line.inserted(4, "to "), reason);
    }
    if (core == 6 && is(3, "to") && !is(4, "in") && looksLikeTime(line.token(5))) {
        return didYouMean(line.inserted(5, "in "), reason);
    }
    // `#0 a = 2 in #4` has neither FROM nor `to`, and becomes the short form `= to 2 in #4`.
    if (core == 6 && is(4, "in") && !is(3, "to")) {
        return didYouMean(line.inserted(3, "to "), reason);
    }
    // The ramp stops after TO. Requiring core == count rules out a `using` part, behind which the
    // added length would otherwise land.
    if (core == count && ((core == 6 && is(4, "to")) || (core == 5 && is(3, "to")))) {
        // The length, one bar, goes in front of a repeat clause when there is one, else at the end
        // of the text.
        const std::string fixed = count < line.size() ? line.inserted(count, "in #1.0 ")
                                                      : std::string(line.text()) + " in #1.0";
        return didYouMean(fixed, "a ramp ends with in and its length");
    }
    return std::string();
}

// "= LOW to HIGH by LEVEL" with no end, or one given otherwise than by "until TIME".
std::string SyntaxHint::levelKeyword(const WrittenLine& line, size_t count) {
    // Eight tokens reach from the time to LEVEL, which is token 7.
    const bool music = count >= 8 && looksLikeTime(line.token(0)) && line.token(2) == "=" &&
                       line.token(4) == "to" && line.token(6) == "by";
    // Ten tokens with `until` at 8 already have the full form, so there is nothing to say about
    // it.
    if (!music || (count == 10 && line.token(8) == "until")) return std::string();
    return "a line that follows the music reads TIME target = LOW to HIGH by LEVEL until TIME";
}
