/*
 * Writes a small show, its picture, model and script, into a test's folder, and compares two
 * pictures rendered from such a show. The script names the picture and the model by the paths they
 * are written to, so a path changed in one place must change in the other.
 */
#include "tests/tools/vesk-render/TrailShow.h"

#include <gtest/gtest.h>

#include "tests/app/RenderedFiles.h"
#include "tests/objects/MeshObjectModels.h"

void writeTrailShow(const ShowFolder& show) {
    Picture spot = solidPicture(16, 16, 40, 40, 40);
    for (int y = 0; y < 16; ++y) spot.set(y, y, 255, 220, 60);
    // A failed ASSERT returns from this function only; the caller runs on unless it checks
    // HasFatalFailure().
    ASSERT_TRUE(show.picture("data/spot.png", spot));
    TestModel model;
    model.meshes.push_back(cubeMesh("box", 1.0f, ""));
    ASSERT_TRUE(writeBytes(show.file("data/box.3ds"), encode3ds(model)));
    // Ten rand values 0.1 s apart span the whole second.
    ASSERT_TRUE(show.script(
        "Header\nEnd\n"
        "Resources\nspot = image (data/spot.png -repeat)\ntrail = buffer 256\nEnd\n"
        "Objects\ncam = camera ()\necho = layer (trail)\nbox = 3ds (data/box.3ds)\n"
        "spot = layer (spot)\ngrab = layer (trail)\nview = layer (trail)\n"
        "grain = layer (spot)\nEnd\n"
        "Script\n@0 pipe 1 = buffer 256\n@0 enable (cam view grain)\n"
        "@0.3 enable (1 echo box spot grab)\n@0.6 pipe 1 = display\n@0.7 pipe 1 = buffer 256\n"
        "@0.4 disable (grain)\n@0.5 enable (grain)\n"
        "@0 cam.fovy = 30 to 100 in @1\n"
        "@0 box.pos.z = -6\n@0 box.rotate.y = 0 to 300 in @1\n@0 box.rotate.x = 20\n"
        "@0 echo.blending = 1\n@0 echo.alpha = 0.7\n@0 echo.zoom = 104\n@0 echo.rotate = 3\n"
        "@0 spot.blending = 2\n@0 spot.zoom = 25\n@0 spot.noise = 1\n"
        "@0 spot.r = \"rand(0.3,1)\" every @0.1 times 10\n"
        "@0 spot.rotate = 0 to 360 in @1\n"
        "@0 grab.renderToBuffer = 1\n@0 grab.feedback = 0.3\n"
        "@0 grain.blending = 2\n@0 grain.alpha = 0.3\n@0 grain.noise = 1\n@0 grain.zoom = 30\n"
        "@1 end\nEnd\n"));
}

size_t differingBytes(const std::string& pngA, const std::string& pngB) {
    RgbPicture first, second;
    if (!readRgbPng(pngA, first) || !readRgbPng(pngB, second)) return 0;
    size_t differing = 0;
    // Stops at the shorter picture's end, so surplus bytes of a larger one go uncounted.
    for (size_t i = 0; i < first.rgb.size() && i < second.rgb.size(); ++i) {
        // Counts channels, not pixels: 255,220,60 against 255,0,0 adds 2.
        differing += first.rgb[i] != second.rgb[i];
    }
    return differing;
}
