/*
 * Builds a show on disk that draws each entry of kPictureKinds twice, and tells where in the frame
 * to look for the results. The script and the picture files take their names from one function, so
 * what the script loads is what gets written. Script positions are in view units and the returned
 * rectangles in pixels, but both derive from the same grid constants and must change together.
 */
#include "tests/support/PictureTable.h"

#include <sys/stat.h>

#include <fstream>

#include "tests/support/PictureFiles.h"

namespace {

// The grid: four pictures a row, each in a plain and a blended cell, eight columns of
// 100 and eight rows of 75 pixels in the 800 x 600 view.
constexpr int kPicturesPerRow = 4;
constexpr int kColumns = 2 * kPicturesPerRow;
constexpr int kRows = 8;
constexpr int kCellWidth = 800 / kColumns;
constexpr int kCellHeight = 600 / kRows;
constexpr int kCellMargin = 4;  // pixels kept off each cell edge

// The 32 kinds fill the 4 x 8 grid exactly, so one more needs a larger kRows.
static_assert(kPictureCount <= kPicturesPerRow * kRows, "the table's pictures fit its grid");

// The layers' view runs from -100 to 100 across and from 75 down to -75.
double cellCentreX(int column) {
    // Column 0 of 8 gives -100 + 0.5 * 25 = -87.5, which is pixel 50.
    return -100.0 + (column + 0.5) * 200.0 / kColumns;
}

double cellCentreY(int row) {
    return 75.0 - (row + 0.5) * 150.0 / kRows;
}

// Column 1, row 0 gives {104, 4, 196, 71}.
PixelRect cellRect(int column, int row) {
    return {column * kCellWidth + kCellMargin, row * kCellHeight + kCellMargin,
            (column + 1) * kCellWidth - kCellMargin, (row + 1) * kCellHeight - kCellMargin};
}

// The kind's own extension stays inside the stated name: xrgb-32.bmp becomes
// stated-xrgb-32.bmp.png.
std::string fileOf(const PictureKind& kind, TableFiles files) {
    if (files == TableFiles::Stated && kind.readWronglyHere) {
        return std::string("stated-") + kind.name + ".png";
    }
    return kind.name;
}

bool writeScript(const std::string& path, TableFiles files, int endSeconds) {
    std::ofstream script(path, std::ios::binary);
    script << "Header\ntitle = \"" << kPictureTableTitle << "\"\nEnd\nResources\n";
    for (int i = 0; i < kPictureCount; ++i) {
        script << "pic" << i << " = image (data/" << fileOf(kPictureKinds[i], files)
               << " -repeat)\n";
    }
    script << "End\nObjects\n";
    for (int i = 0; i < kPictureCount; ++i) {
        script << "plain" << i << " = layer (pic" << i << ")\nblended" << i << " = layer (pic" << i
               << ")\n";
    }
    script << "End\nScript\n";
    for (int i = 0; i < kPictureCount; ++i) {
        const int row = i / kPicturesPerRow;
        // Picture 5 lands in row 1, columns 2 and 3; plainCell and blendedCell repeat this
        // arithmetic and must agree with it.
        const int column = (i % kPicturesPerRow) * 2;
        script << "@0 enable (plain" << i << " blended" << i << ")\n@0 blended" << i
               << ".blending = 1\n";
        for (int k = 0; k < 2; ++k) {
            const std::string object = (k == 0 ? "plain" : "blended") + std::to_string(i);
            script << "@0 " << object << ".zoom = " << 100.0 / kColumns << "\n@0 " << object
                   << ".pos.x = " << cellCentreX(column + k) << "\n@0 " << object
                   << ".pos.y = " << cellCentreY(row) << "\n";
        }
    }
    script << "@" << endSeconds << " end\nEnd\n";
    // Closing flushes the buffered text, so a write that fails only then still shows in the
    // returned state.
    script.close();
    return static_cast<bool>(script);
}

}  // namespace

bool writePictureTableShow(const std::string& folder, TableFiles files, int endSeconds) {
    // Results are ignored because the folders may already exist; a folder that could not be made
    // shows up when the script fails to open.
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/data").c_str(), 0755);
    if (!writeScript(folder + "/data/script.txt", files, endSeconds)) return false;
    for (const PictureKind& kind : kPictureKinds) {
        const std::string path = folder + "/data/" + fileOf(kind, files);
        const bool written = files == TableFiles::Stated && kind.readWronglyHere
                                 ? writePng(path, statedPicture(kind.name))
                                 : writePictureKind(kind.name, path);
        // Stops at the first failure, leaving the files already written in place.
        if (!written) return false;
    }
    return true;
}

PixelRect plainCell(int picture) {
    return cellRect((picture % kPicturesPerRow) * 2, picture / kPicturesPerRow);
}

PixelRect blendedCell(int picture) {
    return cellRect((picture % kPicturesPerRow) * 2 + 1, picture / kPicturesPerRow);
}
