// showgen: writes every asset of the bundled show (pictures, models, shaders, soundtrack
// and the font of its titles) into a folder, by default data/. The same program always
// writes the same bytes.
//
//   showgen [output-folder]

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/showgen/MeshShapes.h"
#include "tools/showgen/Model3dsWriter.h"
#include "tools/showgen/OggEncoder.h"
#include "tools/showgen/PictureMaker.h"
#include "tools/showgen/PngWriter.h"
#include "tools/showgen/ShowShaders.h"
#include "tools/showgen/SongScore.h"
#include "tools/showgen/SoundtrackSynth.h"
#include "tools/showgen/TexturePainter.h"

namespace {

bool writePictures(const std::string& dir) {
    struct Named {
        const char* file;
        Picture picture;
    };
    const Named pictures[] = {
        {"sky.png", PictureMaker::sky(256)},
        {"stars.png", PictureMaker::stars(256)},
        {"grain.png", PictureMaker::grain(256)},
        {"rays.png", PictureMaker::rays(256)},
        {"vignette.png", PictureMaker::vignette(128)},
        {"white.png", PictureMaker::white(8)},
        {"tiles.png", TexturePainter::tiles(128)},
        {"chrome.png", TexturePainter::chrome(128)},
        {"paint.png", TexturePainter::paint(64)},
    };
    for (const Named& named : pictures) {
        if (!PngWriter::write(dir + "/" + named.file, named.picture)) return false;
    }
    return true;
}

ShapeMaterial material(const char* name, const char* texture, bool reflection) {
    ShapeMaterial m;
    m.name = name;
    m.textureFile = texture;
    m.reflection = reflection;
    return m;
}

ShapeMesh withMaterial(ShapeMesh mesh, const char* materialName) {
    mesh.material = materialName;
    return mesh;
}

bool writeModels(const std::string& dir) {
    // Texture map file names are the image names the script's Resources block declares.
    std::vector<ShapeMaterial> knotMaterials = {material("Tiles", "tiles.png", false),
                                                material("Chrome", "chrome.png", true)};
    std::vector<ShapeMesh> knotMeshes = {
        withMaterial(MeshShapes::torusKnot(1.0f, 0.42f, 240, 14), "Tiles"),
        withMaterial(MeshShapes::sphere(1.05f, 40, 20), "Chrome")};
    std::vector<ShapeMaterial> crystalMaterials = {material("Plain", "paint.png", false),
                                                   material("Chrome", "chrome.png", true)};
    std::vector<ShapeMesh> crystalMeshes = {
        withMaterial(MeshShapes::gem(1.6f, 10), "Plain"),
        withMaterial(MeshShapes::ring(2.6f, 0.12f, 0.22f, 96), "Chrome")};
    return Model3dsWriter::write(dir + "/knot.3ds", knotMaterials, knotMeshes) &&
           Model3dsWriter::write(dir + "/crystal.3ds", crystalMaterials, crystalMeshes);
}

bool writeMusic(const std::string& dir) {
    return OggEncoder::write(dir + "/music.ogg", SongScore::render(), SoundtrackSynth::kSampleRate,
                             0.1f);
}

// The titles' letters: DejaVu Sans as Debian ships it (fonts-dejavu-core), whose licence
// lets a show carry it. Copied, not made, so it is the same bytes while the package is.
const char* const kFontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kFontName = "DejaVuSans.ttf";

bool copyFont(const std::string& dir) {
    std::ifstream in(kFontSource, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "showgen: %s is missing: install fonts-dejavu-core\n", kFontSource);
        return false;
    }
    const std::string target = dir + "/" + kFontName;
    std::ofstream out(target, std::ios::binary);
    out << in.rdbuf();
    if (!out.flush()) {
        std::fprintf(stderr, "showgen: could not write %s\n", target.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "data";
    if (!writePictures(dir) || !writeModels(dir) || !ShowShaders::write(dir) || !writeMusic(dir) ||
        !copyFont(dir)) {
        return 1;
    }
    std::printf("Show assets written to %s\n", dir.c_str());
    return 0;
}
