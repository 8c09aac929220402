#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds 3DS bytes for tests: Begin(id) opens a chunk, End() closes the innermost one and
// fills in its length, and the value writers append little-endian payload.
class ChunkWriter {
public:
    ChunkWriter& Begin(std::uint16_t id);
    ChunkWriter& End();
    // A whole chunk with a length field given by hand (for broken lengths).
    ChunkWriter& Header(std::uint16_t id, std::uint32_t length);

    ChunkWriter& U8(std::uint8_t value);
    ChunkWriter& U16(std::uint16_t value);
    ChunkWriter& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    ChunkWriter& U32(std::uint32_t value);
    ChunkWriter& F32(float value);
    ChunkWriter& Floats(std::initializer_list<float> values);
    ChunkWriter& ZString(const std::string& text);

    // Common small chunks.
    ChunkWriter& ColorF(std::uint16_t holder, float r, float g, float b);
    ChunkWriter& Percent(std::uint16_t holder, std::int16_t value);

    const std::vector<unsigned char>& Bytes() const { return bytes; }
    std::size_t Size() const { return bytes.size(); }

private:
    std::vector<unsigned char> bytes;
    std::vector<std::size_t> open;  // header offsets of the chunks not yet closed
};
