/*
 * Appends 3DS data to a byte vector, with the integer and float writers all ending in U8, low byte
 * first. Begin writes a zero length and stacks the offset of the chunk's header; End pops that
 * offset and patches the real length in, so chunks can nest and each Begin needs its own End.
 */
#include "tests/model3ds/ChunkWriter.h"

#include <cstring>

#include "model3ds/ChunkIds.h"

ChunkWriter& ChunkWriter::Begin(std::uint16_t id) {
    open.push_back(bytes.size());
    U16(id);
    return U32(0);
}

ChunkWriter& ChunkWriter::End() {
    const std::size_t start = open.back();
    open.pop_back();
    // The length counts the chunk's own six header bytes: a chunk holding one U16 gets 8. It goes
    // at start + 2, just after the id.
    const std::uint32_t length = static_cast<std::uint32_t>(bytes.size() - start);
    for (int i = 0; i < 4; ++i)
        bytes[start + 2 + i] = static_cast<unsigned char>(length >> (8 * i));
    return *this;
}

// Stacks no offset, so a chunk begun this way takes no End.
ChunkWriter& ChunkWriter::Header(std::uint16_t id, std::uint32_t length) {
    U16(id);
    return U32(length);
}

ChunkWriter& ChunkWriter::U8(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
}

ChunkWriter& ChunkWriter::U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    return U8(static_cast<std::uint8_t>(value >> 8));
}

ChunkWriter& ChunkWriter::U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    return U16(static_cast<std::uint16_t>(value >> 16));
}

ChunkWriter& ChunkWriter::F32(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return U32(bits);
}

ChunkWriter& ChunkWriter::Floats(std::initializer_list<float> values) {
    for (float v : values) F32(v);
    return *this;
}

ChunkWriter& ChunkWriter::ZString(const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return U8(0);
}

ChunkWriter& ChunkWriter::ColorF(std::uint16_t holder, float r, float g, float b) {
    return Begin(holder).Begin(ChunkId::kColorF32).Floats({r, g, b}).End().End();
}

ChunkWriter& ChunkWriter::Percent(std::uint16_t holder, std::int16_t value) {
    return Begin(holder).Begin(ChunkId::kPercentInt).I16(value).End().End();
}
