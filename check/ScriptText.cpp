/*
 * Reads the script back as raw lines and turns slips in its text into warning lines. load() has to
 * come first: it sets the file name that warn() prints and fills the source that everything else
 * searches. warnings() then walks the blocks in a fixed order and hands each non-empty line to the
 * checks that suit its block, which report through warn() into one shared list. The text is split
 * by the script's own tokenizer and number reader, so the checks judge the words the reader sees.
 */
#include "check/ScriptText.h"

#include <cmath>
#include <cstdio>

#include "check/ShowFacts.h"
#include "script/NumberText.h"
#include "script/PatternMatcher.h"
#include "script/Tokenizer.h"

namespace {

enum class BlockKind { Header, Resources, Objects, Events };

// "%g" drops trailing zeros and the point, so 2.0 prints as "2" and can stand in a "#bar.beat"
// time.
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The same time with the beats folded into whole bars: "#0.5" in 4/4 is "#1.1".
std::string foldedTime(double bars, double beats, int32_t beatsPerBar) {
    // Everything is counted in beats first, then split again: "#1.5" in 4/4 is 1 * 4 + 5 = 9
    // beats, floor(9 / 4) = 2 bars with 1 beat left, so "#2.1". beatsPerBar must be above 0, which
    // checkTime() sees to before it calls.
    const double total = bars * beatsPerBar + beats;
    const double wholeBars = std::floor(total / beatsPerBar);
    return "#" + numberText(wholeBars) + "." + numberText(total - wholeBars * beatsPerBar);
}

// Where the tokenizer's group and quote modes leave a line: a ')' outside any group, or a
// '(' whose group never closes (it then runs to the end of the line).
struct Balance {
    bool strayClose = false;
    bool unclosed = false;
};

// One pass over the characters, in one of three modes. Quotes and groups shut each other out: a
// parenthesis inside quotes is plain text, and so is a quote inside a group.
Balance balanceOf(const std::string& line) {
    enum class Mode { Plain, Quote, Group } mode = Mode::Plain;
    // Counts only the groups nested in the outermost one, which the mode itself stands for. "(a
    // (b)" goes to 1 and back to 0 but ends in Group mode, so it is unclosed.
    int depth = 0;
    bool escape = false;
    Balance balance;
    for (char c : line) {
        if (c == '\\') {
            // Toggled, not set, so that two backslashes cancel out: in "\(" the parenthesis is
            // text, in "\\(" it opens a group.
            escape = !escape;
            continue;
        }
        const bool delimiter = c == '"' || c == '(' || c == ')';
        if (!delimiter || escape) {
            // An escape reaches only the next character, whether or not that is a delimiter: in
            // "\a(" the parenthesis still opens a group.
            escape = false;
            continue;
        }
        if (c == '"') {
            if (mode != Mode::Group) mode = mode == Mode::Quote ? Mode::Plain : Mode::Quote;
        } else if (c == '(') {
            if (mode == Mode::Plain)
                mode = Mode::Group;
            else if (mode == Mode::Group)
                ++depth;
        } else if (mode == Mode::Group) {
            if (depth == 0)
                mode = Mode::Plain;
            else
                --depth;
        } else if (mode == Mode::Plain) {
            // The scan goes on in Plain mode, so a line with several stray ones still gives a
            // single warning.
            balance.strayClose = true;
        }
    }
    // A quote left open at the end of the line is not reported here; only an open group counts.
    balance.unclosed = mode == Mode::Group;
    return balance;
}

}  // namespace

bool ScriptText::load(const std::string& path) {
    file = path;
    return source.loadFile(path) == ScriptSource::LoadResult::Loaded;
}

// Moves the same source that warnings() reads through. That does no harm between calls, since both
// look their block up by name before reading it.
int32_t ScriptText::blockLine(const std::string& name) {
    if (!source.findBlock(name)) return 0;
    BlockLines block;
    source.readBlock(block);
    return block.firstLineNumber - 1;
}

std::vector<std::string> ScriptText::warnings(int32_t beatsPerBar) {
    // The list is a member, so without this a second call would repeat the first one's warnings.
    found.clear();
    std::vector<std::pair<std::string, BlockKind>> blocks{{"Header", BlockKind::Header},
                                                          {"Resources", BlockKind::Resources},
                                                          {"Objects", BlockKind::Objects},
                                                          {"Script", BlockKind::Events}};
    for (const std::string& name : source.subScriptNames()) {
        // Sub-scripts hold event lines like the Script block, so they get the same time and
        // duration checks.
        blocks.emplace_back("Sub:" + name, BlockKind::Events);
    }
    for (const auto& [name, kind] : blocks) {
        if (!source.findBlock(name)) continue;
        BlockLines block;
        source.readBlock(block);
        for (size_t i = 0; i < block.lines.size(); ++i) {
            const std::string line(block.lines[i]);
            // Taken from the line's place in the block, so the empty lines skipped below still
            // count towards the number.
            const int32_t number = block.lineNumber(i);
            if (line.empty()) continue;
            checkParentheses(line, number);
            if (kind == BlockKind::Resources) checkBufferSize(line, number);
            if (kind != BlockKind::Events) continue;
            checkTimes(line, number, beatsPerBar);
            checkDurations(line, number, beatsPerBar);
        }
    }
    return found;
}

void ScriptText::warn(int32_t lineNumber, const std::string& message) {
    found.push_back(warningAt(file, lineNumber, message));
}

// The two faults are independent: ")(" has both and gives two warnings.
void ScriptText::checkParentheses(const std::string& line, int32_t lineNumber) {
    const Balance balance = balanceOf(line);
    if (balance.strayClose) {
        warn(lineNumber, "unbalanced parentheses: a ')' closes no group and is read as text");
    }
    if (balance.unclosed) {
        warn(lineNumber,
             "unbalanced parentheses: a '(' is never closed, so its group runs to the end of "
             "the line");
    }
}

// The reader takes the first word of the size as a whole number the C library's way:
// "big" is 0 pixels, "256px" 256.
void ScriptText::checkBufferSize(const std::string& line, int32_t lineNumber) {
    const TokenList tokens = Tokenizer::tokenize(line);
    // Only the exact form NAME = buffer SIZE is judged; a line with more or fewer tokens is passed
    // over.
    if (tokens.size() != 4 || tokens[1] != "=" || tokens[2] != "buffer") return;
    std::string spec = tokens[3];
    Tokenizer::trimText(spec);
    const TokenList words = Tokenizer::tokenize(spec);
    if (!words.empty()) spec = words[0];
    if (spec == "auto" || NumberText::isPlainNumber(spec)) return;
    warn(lineNumber, "buffer '" + tokens[0] + "' has the size '" + spec +
                         "', which is not a number or auto: it reads as " +
                         std::to_string(NumberText::readInt(spec)));
}

// Times stand anywhere in an event line, also inside a run line's list of parameters.
void ScriptText::checkTimes(const std::string& line, int32_t lineNumber, int32_t beatsPerBar) {
    // Works level by level: a token that splits further, such as a list "a #12", waits in inner
    // and is tokenized in the next pass, where "#12" shows up as a time. The limit of 8 levels
    // ends the loop whatever the nesting.
    std::vector<std::string> pending{line};
    for (int depth = 0; depth < 8 && !pending.empty(); ++depth) {
        std::vector<std::string> inner;
        for (const std::string& text : pending) {
            for (const std::string& token : Tokenizer::tokenize(text)) {
                if (PatternMatcher::isTime(token)) {
                    // A token that tokenizes to just itself is a single word with nothing inside;
                    // queueing it would only repeat it on every level.
                    checkTime(token, lineNumber, beatsPerBar);
                } else if (Tokenizer::tokenize(token) != TokenList{token}) {
                    inner.push_back(token);
                }
            }
        }
        pending.swap(inner);
    }
}

void ScriptText::checkTime(const std::string& token, int32_t lineNumber, int32_t beatsPerBar) {
    // Only "#" times are made of bars and beats, and without a positive beat count there is no bar
    // to measure against.
    if (token[0] != '#' || beatsPerBar <= 0) return;
    const std::string rest = token.substr(1);
    const size_t point = rest.find('.');
    if (point == std::string::npos) {
        // "#0" is bar 0, beat 0 either way.
        if (NumberText::readDouble(rest) == 0.0) return;
        warn(lineNumber,
             token + " is bar " + rest + ", beat " + rest + ": did you mean " + token + ".0?");
        // With no point there is no separate beat to hold against the bar's length.
        return;
    }
    const double bars = NumberText::readDouble(rest.substr(0, point));
    // The digits after the point are a beat number, not a decimal fraction: "#1.10" is beat 10 of
    // bar 1, in 4/4 14 beats in all, so "#3.2".
    const double beats = NumberText::readDouble(rest.substr(point + 1));
    // Written as a negation so that a beat that is not a number gives no warning either.
    if (!(beats >= beatsPerBar)) return;
    warn(lineNumber, token + " is beat " + numberText(beats) + " of bar " + numberText(bars) +
                         ", but a bar has " + std::to_string(beatsPerBar) + " beats (0 to " +
                         std::to_string(beatsPerBar - 1) + "): it is " +
                         foldedTime(bars, beats, beatsPerBar));
}

// A ramp's duration follows its "in"; a negative one is taken as 0, a jump.
void ScriptText::checkDurations(const std::string& line, int32_t lineNumber, int32_t beatsPerBar) {
    const TokenList tokens = Tokenizer::tokenize(line);
    // An "in" among the first four tokens is not taken for a ramp's, and one that ends the line
    // has no duration to read.
    for (size_t i = 4; i + 1 < tokens.size(); ++i) {
        const std::string& duration = tokens[i + 1];
        if (tokens[i] != "in" || !PatternMatcher::isTime(duration)) continue;
        // Drops the time's leading mark. The unit does not matter from here on, since only the
        // sign of the amount is tested.
        const std::string rest = duration.substr(1);
        const size_t point = rest.find('.');
        double amount = NumberText::readDouble(rest);
        if (duration[0] == '#' && point != std::string::npos) {
            // The sign is that of the whole sum, not of the bars alone: in 4/4 "#-1.2" is -4 + 2 =
            // -2 beats and is reported, while "#-1.6" is -4 + 6 = 2 and is not.
            amount = NumberText::readDouble(rest.substr(0, point)) * beatsPerBar +
                     NumberText::readDouble(rest.substr(point + 1));
        }
        if (!(amount < 0.0)) continue;
        warn(lineNumber, "the ramp's duration " + duration +
                             " is negative: it is taken as 0, a jump to the to-value");
    }
}
