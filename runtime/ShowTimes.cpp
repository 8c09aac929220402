/*
 * Compares the two times and words the refusal. An end equal to the start passes: 5000 and 5000
 * give an empty string.
 */
#include "runtime/ShowTimes.h"

std::string ShowTimes::endBeforeStart(uint32_t startMs, uint32_t endMs) {
    if (endMs == 0 || endMs >= startMs) return std::string();
    return "the show ends at " + std::to_string(endMs) + " ms, before it starts at " +
           std::to_string(startMs) +
           " ms; give the script's end line a later time than its start line";
}
