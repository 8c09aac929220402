#include "app/BuildTime.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The compiler gives "Feb 15 2006" and "22:47:58" but no weekday; the calendar does.
int monthIndex(const char* name) {
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* found = std::strstr(kMonths, name);
    return found != nullptr ? static_cast<int>(found - kMonths) / 3 : 0;
}

}  // namespace

std::string buildTime() {
    char month[4] = {0};
    std::tm when{};
    std::sscanf(__DATE__, "%3s %d %d", month, &when.tm_mday, &when.tm_year);
    std::sscanf(__TIME__, "%d:%d:%d", &when.tm_hour, &when.tm_min, &when.tm_sec);
    when.tm_mon = monthIndex(month);
    when.tm_year -= 1900;
    when.tm_isdst = -1;
    std::mktime(&when);  // fills in the weekday
    // The day is written by hand: Windows' C library knows no "%e".
    char weekdayMonth[16], clock[16], text[48];
    std::strftime(weekdayMonth, sizeof weekdayMonth, "%a %b", &when);
    std::strftime(clock, sizeof clock, "%H:%M:%S %Y", &when);
    std::snprintf(text, sizeof text, "%s %2d %s", weekdayMonth, when.tm_mday, clock);
    return text;
}
