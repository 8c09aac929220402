/*
 * Cuts a trailing repeat clause off an event line, and counts the occurrences before an end time
 * by a division that is then corrected against timeOf.
 */
#include "script/RepeatClause.h"

#include <cmath>

RepeatClause RepeatClause::split(TokenList& tokens) {
    RepeatClause clause;
    const size_t n = tokens.size();
    // At least five tokens, so that something is left of the line once the clause's four are gone.
    if (n < 5 || tokens[n - 4] != "every") return clause;
    if (tokens[n - 2] != "times" && tokens[n - 2] != "until") return clause;
    clause.present = true;
    clause.until = tokens[n - 2] == "until";
    clause.interval = tokens[n - 3];
    clause.limit = tokens[n - 1];
    tokens.resize(n - 4);
    return clause;
}

int64_t RepeatClause::countUntil(double firstMs, double intervalMs, int64_t untilMs) {
    if (timeOf(firstMs, intervalMs, 0) >= untilMs) return 0;
    // Beyond any expansion limit; the exact figure no longer matters.
    constexpr double kHuge = 1e15;
    // From 0 every 500 ms until 2000 gives 4 (0, 500, 1000, 1500): the end time itself is
    // excluded.
    const double estimate = std::ceil((static_cast<double>(untilMs) - firstMs) / intervalMs);
    // Negated so that a NaN is caught too, before the cast.
    if (!(estimate < kHuge)) return static_cast<int64_t>(kHuge);
    int64_t count = static_cast<int64_t>(estimate);
    while (count > 1 && timeOf(firstMs, intervalMs, count - 1) >= untilMs) --count;
    while (timeOf(firstMs, intervalMs, count) < untilMs) ++count;
    return count;
}
