/*
 * Builds a complete PNG in memory from a bottom-up RGB frame. The rows are flipped and filtered
 * into one buffer, then compressed into a single IDAT chunk between the header and end chunks.
 * Nothing is kept between calls, so threads may encode at the same time as long as each brings its
 * own buffers.
 */
#include "tools/vesk-render/PngEncoder.h"

#include <libdeflate.h>

#include <cstring>

namespace {

const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const uint8_t kFilterAverage = 3;
const int kFastestLevel = 1;
const int kBytesPerPixel = 3;

// PNG stores integers with the highest byte first: 1920 is written as 00 00 07 80.
void putBigEndian(uint32_t value, uint8_t* out) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

}  // namespace

bool PngEncoder::encode(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& filtered,
                        std::vector<uint8_t>& png) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(kFastestLevel);
    if (compressor == nullptr) return false;
    filterRows(rgb, width, height, filtered);
    // The last three bytes stay 0: deflate compression, the standard filter set and no
    // interlacing.
    uint8_t header[13] = {};
    putBigEndian(static_cast<uint32_t>(width), &header[0]);
    putBigEndian(static_cast<uint32_t>(height), &header[4]);
    header[8] = 8;  // bits per channel
    header[9] = 2;  // colour type: RGB
    png.assign(kSignature, kSignature + sizeof kSignature);
    appendChunk("IHDR", header, sizeof header, png);
    // The compressed rows go straight into the IDAT chunk: length and type first, the
    // length filled in once it is known, the CRC after.
    const size_t chunkStart = png.size();
    // The worst case for this many input bytes, so the compressed data always fits.
    const size_t bound = libdeflate_zlib_compress_bound(compressor, filtered.size());
    png.resize(chunkStart + 8 + bound);
    std::memcpy(&png[chunkStart + 4], "IDAT", 4);
    const size_t packed = libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(),
                                                   &png[chunkStart + 8], bound);
    libdeflate_free_compressor(compressor);
    // Cuts off the unused part of the bound. Positions are kept as offsets from chunkStart because
    // a resize may move the bytes.
    png.resize(chunkStart + 8 + packed);
    putBigEndian(static_cast<uint32_t>(packed), &png[chunkStart]);
    // The CRC covers the type and the data but not the length, hence the start at 4 and the 4
    // extra bytes.
    const uint32_t crc = libdeflate_crc32(0, &png[chunkStart + 4], packed + 4);
    png.resize(png.size() + 4);
    putBigEndian(crc, &png[png.size() - 4]);
    appendChunk("IEND", nullptr, 0, png);
    return packed > 0;
}

void PngEncoder::filterRows(const uint8_t* rgb, int width, int height,
                            std::vector<uint8_t>& filtered) {
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    // Each row gets one extra byte for its filter type: a 2 by 2 frame takes (6 + 1) * 2 = 14
    // bytes.
    filtered.resize((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // GL reads the bottom row first; a PNG starts at the top.
        const uint8_t* row = rgb + static_cast<size_t>(height - 1 - y) * rowBytes;
        // With the bottom row stored first, the row above in the picture comes later in memory.
        // The top row has none.
        const uint8_t* above = y > 0 ? row + rowBytes : nullptr;
        uint8_t* out = &filtered[static_cast<size_t>(y) * (rowBytes + 1)];
        out[0] = kFilterAverage;
        // Each byte less the mean of its left and upper neighbours, 0 where there is none.
        for (size_t x = 0; x < rowBytes; ++x) {
            const int left = x >= kBytesPerPixel ? row[x - kBytesPerPixel] : 0;
            const int up = above != nullptr ? above[x] : 0;
            // The sum is made in int, so it can reach 510 without wrapping; the difference then
            // wraps to a byte. For 10 with left 20 and up 31, the mean is 25 and -15 is stored as
            // 241; a decoder adds the mean back modulo 256.
            out[x + 1] = static_cast<uint8_t>(row[x] - ((left + up) >> 1));
        }
    }
}

void PngEncoder::appendChunk(const char* type, const uint8_t* data, size_t size,
                             std::vector<uint8_t>& png) {
    const size_t start = png.size();
    // The 12 bytes are length, type and CRC, 4 each, around the data.
    png.resize(start + 12 + size);
    putBigEndian(static_cast<uint32_t>(size), &png[start]);
    std::memcpy(&png[start + 4], type, 4);
    // IEND comes with a null pointer and size 0, which must not reach memcpy.
    if (size > 0) std::memcpy(&png[start + 8], data, size);
    putBigEndian(libdeflate_crc32(0, &png[start + 4], size + 4), &png[start + 8 + size]);
}
