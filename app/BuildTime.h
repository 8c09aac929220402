#pragma once

#include <string>

// When this program was compiled, in the C library's timestamp form
// ("Wed Feb 15 22:47:58 2006"), from the compiler's date and time of the build.
std::string buildTime();
