#pragma once

// Which header line a value came from; the numbers are part of the host's contract.
enum class HeaderKey : int {
    Title = 0,
    Music = 1,
    Fullscreen = 2,
    Size = 3,  // "WIDTHxHEIGHT", already checked by the reader
};
