#pragma once

// Linking this replaces every form of operator new and delete in the program with a
// counting one, so a test or benchmark can prove that a stretch of work allocates
// nothing. It counts the whole program, library code included.
long allocationCount();
