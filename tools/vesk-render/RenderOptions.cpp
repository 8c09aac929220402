#include "tools/vesk-render/RenderOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const unsigned long kMaxFps = 1000;

bool readNumber(const char* flag, const char* text, unsigned long limit, unsigned long& value) {
    char* end = nullptr;
    errno = 0;
    const unsigned long parsed = std::strtoul(text, &end, 10);
    if (text[0] == '-' || end == text || *end != '\0' || errno != 0 || parsed > limit) {
        std::fprintf(stderr, "vesk-render: %s needs a number from 0 to %lu, not '%s'\n", flag,
                     limit, text);
        return false;
    }
    value = parsed;
    return true;
}

bool readTime(const char* flag, const char* text, bool& has, uint32_t& timeMs) {
    unsigned long value = 0;
    if (!readNumber(flag, text, UINT32_MAX, value)) return false;
    has = true;
    timeMs = static_cast<uint32_t>(value);
    return true;
}

bool readOption(const char* flag, const char* value, RenderOptions& options) {
    if (std::strcmp(flag, "--out") == 0) {
        options.out = value;
        return true;
    }
    if (std::strcmp(flag, "--at") == 0) return readTime(flag, value, options.single, options.atMs);
    if (std::strcmp(flag, "--from") == 0) {
        return readTime(flag, value, options.hasFrom, options.fromMs);
    }
    if (std::strcmp(flag, "--to") == 0) return readTime(flag, value, options.hasTo, options.toMs);
    if (std::strcmp(flag, "--fps") == 0) {
        unsigned long fps = 0;
        if (!readNumber(flag, value, kMaxFps, fps)) return false;
        if (fps == 0) {
            std::fputs("vesk-render: --fps must be at least 1\n", stderr);
            return false;
        }
        options.fps = static_cast<int32_t>(fps);
        return true;
    }
    std::fprintf(stderr, "vesk-render: unknown option '%s'\n", flag);
    return false;
}

bool checkCombination(const RenderOptions& options) {
    if (options.out.empty()) {
        std::fputs("vesk-render: --out is required\n", stderr);
        return false;
    }
    if (options.single && (options.hasFrom || options.hasTo)) {
        std::fputs("vesk-render: --at renders one frame; it takes no --from or --to\n", stderr);
        return false;
    }
    return true;
}

}  // namespace

void printRenderUsage() {
    std::fputs(
        "usage: vesk-render --out DIR [--fps 60] [--from MS] [--to MS]\n"
        "       vesk-render --at MS --out FILE.png\n"
        "Renders the show in the current folder (data/script.txt) to PNG pictures.\n",
        stderr);
}

bool parseRenderOptions(int argc, char** argv, RenderOptions& options) {
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "vesk-render: %s needs a value\n", argv[i]);
            return false;
        }
        if (!readOption(argv[i], argv[i + 1], options)) return false;
    }
    return checkCombination(options);
}
