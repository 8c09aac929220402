/*
 * Prints the warning and flushes it; refusing the key is the caller's part.
 */
#include "runtime/TimeOrder.h"

#include <cstdio>

void reportTimeOrder() {
    std::fputs("Script is not in time order\n", stderr);
    std::fflush(stderr);
}
