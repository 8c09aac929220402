#pragma once

#include <cstdint>

// Why an importer's last load returned false, in terms a script writer can act on. The
// loader's own messages stay with its error sink; this is for the caller's line.
enum class LoadFailure {
    None,            // the last load worked, or none was tried
    CannotOpen,      // missing, or not readable
    NotRegularFile,  // a named pipe or a device, refused before any read
    Folder,
    Empty,
    ReadError,
    NoMemory,
    TooShort,       // fewer bytes than one chunk header
    NotMainChunk,   // the first chunk is not the 3DS main chunk
    Truncated,      // the main chunk announces more bytes than the file holds
    NoEditorChunk,  // a main chunk without the editor chunk that holds the model
};

struct LoadProblem {
    LoadFailure failure = LoadFailure::None;
    std::uint32_t fileBytes = 0;   // the data's size, where it was read
    std::uint32_t chunkBytes = 0;  // Truncated: the main chunk's announced length
};
