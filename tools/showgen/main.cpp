// showgen: writes every asset of the bundled show (pictures, models, shaders and
// soundtrack) into a folder, by default data/. The same program always writes the same
// bytes.
//
//   showgen [output-folder]

#include <cstdio>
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
        {"title.png", TexturePainter::title("VESK", 256, 192, 0.3f, 0.8f, 1.0f)},
        {"subtitle.png", TexturePainter::title("ENGINE DEMO", 256, 192, 1.0f, 0.6f, 0.3f)},
        {"end.png", TexturePainter::title("THE END", 256, 192, 1.0f, 0.5f, 0.8f)},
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

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "data";
    if (!writePictures(dir) || !writeModels(dir) || !ShowShaders::write(dir) || !writeMusic(dir)) {
        return 1;
    }
    std::printf("Show assets written to %s\n", dir.c_str());
    return 0;
}
