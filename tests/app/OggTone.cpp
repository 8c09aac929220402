#include "tests/app/OggTone.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const int kRate = 44100;
const int kBlock = 1024;
const double kPi = 3.14159265358979323846;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// The libvorbis encoder state, released in reverse order of its set-up.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool ready = false;

    Encoder() {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 1, kRate, 0.4f) != 0) return;
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
        ready = true;
    }
    ~Encoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }
};

bool writePage(FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, file) == static_cast<size_t>(page.body_len);
}

bool writeHeaders(Encoder& encoder, FILE* file) {
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &header);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        if (!writePage(file, page)) return false;
    }
    return true;
}

bool drain(Encoder& encoder, FILE* file) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
        vorbis_analysis(&encoder.block, nullptr);
        vorbis_bitrate_addblock(&encoder.block);
        while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) != 0) {
            ogg_stream_packetin(&encoder.stream, &packet);
            while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
                if (!writePage(file, page)) return false;
            }
        }
    }
    return true;
}

}  // namespace

bool writeTwoToneOgg(const std::string& path, double switchSeconds, double totalSeconds,
                     double lowHz, double highHz) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    Encoder encoder;
    if (!file || !encoder.ready || !writeHeaders(encoder, file.get())) return false;
    const long total = static_cast<long>(totalSeconds * kRate);
    const long switchAt = static_cast<long>(switchSeconds * kRate);
    double phase = 0.0;
    for (long done = 0; done < total; done += kBlock) {
        const int count = static_cast<int>(std::min<long>(kBlock, total - done));
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
        for (int i = 0; i < count; ++i) {
            const bool late = done + i >= switchAt;
            phase += 2.0 * kPi * (late ? highHz : lowHz) / kRate;
            buffer[0][i] = static_cast<float>((late ? 0.6 : 0.15) * std::sin(phase));
        }
        vorbis_analysis_wrote(&encoder.dsp, count);
        if (!drain(encoder, file.get())) return false;
    }
    vorbis_analysis_wrote(&encoder.dsp, 0);
    return drain(encoder, file.get());
}
