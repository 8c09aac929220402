#pragma once

#include <cstdint>

// An object's parameters (or named constants) by value. The arrays belong to the object
// and stay valid and unchanged for its lifetime; position = parameter index.
struct ParameterList {
    int32_t count = 0;                  // -1 for an unknown object
    const char* const* names = nullptr;
    const float* values = nullptr;      // defaults (or the constants of namedValues)
    int32_t objectIndex = 0;            // set by the factory; -1 for an unknown object
};
