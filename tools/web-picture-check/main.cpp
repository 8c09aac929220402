// web-picture-check FILE...: whether the web page can read each picture, with the same
// decoder the page is built with (web/StbPicture). Prints a line naming every picture it
// cannot read and exits 1 when there is one; run in the show's folder by the release.
#include <cstdio>
#include <string>

#include "web/StbPicture.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: web-picture-check FILE...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        StbPicture picture;
        std::string reason;
        const StbPicture::Result result = picture.load(argv[i], reason);
        if (result == StbPicture::Result::Loaded) continue;
        std::fprintf(stderr, "release: %s: the web page cannot read this picture (%s)\n", argv[i],
                     reason.c_str());
        status = 1;
    }
    return status;
}
