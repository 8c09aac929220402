#include "script/RepeatHint.h"

#include "script/NumberText.h"
#include "script/WrittenLine.h"

namespace {

const char* const kRepeatForms =
    "a repeat reads every INTERVAL times COUNT, or every INTERVAL until TIME";

std::string didYouMean(const std::string& line, const std::string& reason) {
    return "did you mean `" + line + "`? " + reason;
}

bool looksLikeTime(const std::string& token) {
    return WrittenLine::looksLikeTime(token);
}

// A count or an end time as a repeat's last token takes them; a "%" reference could be
// either, so it says nothing.
bool isCount(const std::string& token) {
    return NumberText::isPlainNumber(token);
}

bool isEndTime(const std::string& token) {
    return looksLikeTime(token) && token[0] != '%';
}

}  // namespace

std::string RepeatHint::forEvent(const WrittenLine& line, size_t count) {
    // start and end never repeat, and a clause that reads right is not the mistake.
    const size_t n = line.size();
    if (count != n || n < 4 || line.token(1) == "start" || line.token(1) == "end") {
        return std::string();
    }
    std::string hint = limitWord(line);
    if (hint.empty()) hint = missingInterval(line);
    if (hint.empty()) hint = missingLimit(line);
    return hint;
}

// "... every #0.1 for 16" (another word) or "... every #0.1 16" (none): the word that
// belongs before a count or an end time.
std::string RepeatHint::limitWord(const WrittenLine& line) {
    const size_t n = line.size();
    const auto everyAt = [&](size_t i) {
        return line.token(i) == "every" && looksLikeTime(line.token(i + 1));
    };
    const bool other = n >= 5 && everyAt(n - 4);
    if (!other && !(n >= 5 && everyAt(n - 3))) return std::string();
    const std::string& last = line.token(n - 1);
    const char* const word = isCount(last) ? "times" : isEndTime(last) ? "until" : nullptr;
    if (word == nullptr) return std::string();
    const std::string fixed =
        other ? line.replaced(n - 2, word) : line.inserted(n - 1, std::string(word) + " ");
    return didYouMean(fixed, kRepeatForms);
}

// "... times 16" or "... until @5" with no every: with the interval written, every goes
// before it; without, an interval of a bar shows where one goes.
std::string RepeatHint::missingInterval(const WrittenLine& line) {
    const size_t n = line.size();
    const std::string& word = line.token(n - 2);
    const bool limit = (word == "times" && isCount(line.token(n - 1))) ||
                       (word == "until" && isEndTime(line.token(n - 1)));
    // "by bass until @5" follows the music.
    if (!limit || line.token(n - 4) == "by") return std::string();
    const char* const reason = "a repeat begins with every and its interval";
    const std::string& before = line.token(n - 3);
    if (n >= 5 && looksLikeTime(before) && line.token(n - 4) != "in") {
        return didYouMean(line.inserted(n - 3, "every "), reason);
    }
    return didYouMean(line.inserted(n - 2, "every #1.0 "), reason);
}

// "... every #0.1" or "... every #0.1 times": how often, but not how long.
std::string RepeatHint::missingLimit(const WrittenLine& line) {
    const size_t n = line.size();
    const bool bare = line.token(n - 2) == "every" && looksLikeTime(line.token(n - 1));
    const std::string& last = line.token(n - 1);
    const bool wordOnly = line.token(n - 3) == "every" && looksLikeTime(line.token(n - 2)) &&
                          (last == "times" || last == "until");
    if (!bare && !wordOnly) return std::string();
    return std::string(kRepeatForms) + ", and this one ends before its COUNT or TIME";
}
