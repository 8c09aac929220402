#pragma once

// Linking this replaces every form of operator new and delete in the program with a
// counting one, so a test or benchmark can prove that a stretch of work allocates
// nothing. It counts the whole program, library code included.
long allocationCount();

// Makes the count-th allocation from now (1: the next one) fail, as it would when memory
// runs out: the throwing forms of new throw std::bad_alloc, the nothrow forms return null.
// Only that one fails; the ones after it succeed again.
void failAllocation(long count);
// True when the allocation failAllocation chose was reached and failed; disarms it.
bool allocationFailed();
