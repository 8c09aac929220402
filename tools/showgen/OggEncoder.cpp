/*
 * Turns interleaved stereo samples into an Ogg Vorbis file with libvorbis and libogg. Samples pass
 * through the analysis state into blocks, blocks become packets, packets are gathered into pages,
 * and pages go to the file. Encoder holds the library states for all these steps. The three header
 * packets must be written before any audio, and the end of the stream must be signalled before the
 * last flush.
 */
#include "tools/showgen/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace {

constexpr int kStreamSerial = 0x5645534B;  // "VESK"
constexpr size_t kBlockFrames = 1024;

struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    FILE* file = nullptr;
    // Once a write fails this stays false; encoding runs on to its normal end, so the cleanup
    // takes a single path.
    bool ok = true;

    // Without flush, a page comes out only when libogg considers it full, which keeps page
    // overhead low. With flush, the remaining packets are forced out even on a short page.
    void writePages(bool flush) {
        ogg_page page;
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) !=
                    static_cast<size_t>(page.header_len) ||
                std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) !=
                    static_cast<size_t>(page.body_len)) {
                ok = false;
            }
        }
    }

    // Must run after each vorbis_analysis_wrote. One submission may yield no block or several, so
    // both loops run until the library has nothing left.
    void drain() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // The packet argument is null because packets are fetched through the bitrate calls
            // that follow.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                writePages(false);
            }
        }
    }
};

void writeHeaders(Encoder& e) {
    ogg_packet header, commentPacket, codebooks;
    // Vorbis decoders expect these three packets in exactly this order: identification, comment,
    // codebooks.
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentPacket);
    ogg_stream_packetin(&e.stream, &codebooks);
    e.writePages(true);  // audio must begin on a fresh page
}

void feed(Encoder& e, const std::vector<float>& stereo) {
    // Rounds down, so a single sample left at the end is ignored.
    size_t frames = stereo.size() / 2;
    for (size_t first = 0; first < frames; first += kBlockFrames) {
        // The last block takes what remains: 2500 frames are fed as 1024, 1024 and 452.
        size_t count = frames - first < kBlockFrames ? frames - first : kBlockFrames;
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            buffer[0][i] = stereo[2 * (first + i)];
            buffer[1][i] = stereo[2 * (first + i) + 1];
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        e.drain();
    }
    // A count of 0 marks the end, letting the encoder release its remaining blocks and flag the
    // last packet. This also happens when there are no samples.
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    e.drain();
    e.writePages(true);
}

}  // namespace

bool OggEncoder::write(const std::string& path, const std::vector<float>& stereo, int sampleRate,
                       float quality) {
    Encoder e;
    vorbis_info_init(&e.info);
    // Settings are tried before the file is opened, so refused ones do not truncate an existing
    // file.
    if (vorbis_encode_init_vbr(&e.info, 2, sampleRate, quality) != 0) {
        vorbis_info_clear(&e.info);
        std::fprintf(stderr, "The Vorbis encoder refused its settings\n");
        return false;
    }
    e.file = std::fopen(path.c_str(), "wb");
    if (!e.file) {
        vorbis_info_clear(&e.info);
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        return false;
    }
    vorbis_comment_init(&e.comment);
    vorbis_comment_add_tag(&e.comment, "TITLE", "Vesk Engine demo soundtrack");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, kStreamSerial);
    writeHeaders(e);
    feed(e, stereo);
    // The states are cleared in reverse order of their setup; the info comes last because the
    // analysis state refers to it.
    ogg_stream_clear(&e.stream);
    vorbis_block_clear(&e.block);
    vorbis_dsp_clear(&e.dsp);
    vorbis_comment_clear(&e.comment);
    vorbis_info_clear(&e.info);
    if (std::fclose(e.file) != 0) e.ok = false;
    if (!e.ok) std::fprintf(stderr, "Cannot write %s\n", path.c_str());
    return e.ok;
}
