// Frames per second of a 100,000-triangle textured model drawn by MeshObject, against a
// minimal loop that draws the same arrays of the same loaded model with the same state.
// Run under a display (xvfb-run) with the rasteriser the show would use.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "model3ds/Importer3DS.h"
#include "objects/ObjectFactory.h"
#include "resources/ResourceStore.h"
#include "tests/objects/MeshObjectModels.h"
#include "tests/support/GlWindow.h"
#include "tests/support/StoreServices.h"

namespace {

constexpr int kMeshes = 10;  // 5 x 2 tiles
constexpr int kRows = 50;    // 2 x 50 x 100 = 10,000 triangles per tile
constexpr int kColumns = 100;

struct Scene {
    TempDir dir;
    ResourceStore store;
    StoreServices services{store};
    ObjectFactory factory;
    Importer3DS model;  // the same file, loaded for the minimal loop
    ImageRecord texture;
    int camera = -1;
    int mesh = -1;
};

Scene* scene = nullptr;

TestModel tiledModel() {
    TestModel model;
    model.materials.push_back({"checker", "checker.png"});
    for (int i = 0; i < kMeshes; ++i) {
        TestMesh tile = sheetMesh("tile" + std::to_string(i), kRows, kColumns, "checker");
        for (auto& v : tile.vertices) {
            v[0] += 2.0f * (i % 5) - 4.0f;
            v[1] += 2.0f * (i / 5) - 1.0f;
        }
        model.meshes.push_back(tile);
    }
    return model;
}

Picture checker() {
    Picture picture = solidPicture(64, 64, 255, 255, 255);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (((x / 8) + (y / 8)) % 2) picture.set(x, y, 40, 90, 200);
        }
    }
    return picture;
}

bool createObject(Scene& s, const char* name, const char* type, int argc, const char** argv) {
    if (!s.factory.create(name, type, argc, argv)) return false;
    const int index = s.factory.count() - 1;
    const ParameterList list = s.factory.parameters(name);
    for (int i = 0; i < list.count; ++i) s.factory.setParameter(index, i, list.values[i]);
    return true;
}

bool buildScene(Scene& s) {
    const std::string image = s.dir.file("checker.png");
    const std::string file = s.dir.file("tiles.3ds");
    if (!writePng(image, checker()) || !writeBytes(file, encode3ds(tiledModel()))) return false;
    if (!s.store.loadImage("checker.png", image.c_str(), GL_LINEAR, GL_REPEAT)) return false;
    s.factory.setServices(&s.services);
    const char* argv[1] = {file.c_str()};
    if (!createObject(s, "eye", "camera", 0, argv) || !createObject(s, "tiles", "3ds", 1, argv)) {
        return false;
    }
    s.camera = 0;
    s.mesh = 1;
    s.factory.setParameter(s.camera, 2, 7.0f);  // pos.z: the whole 10 x 4 model in view
    s.texture = s.store.findImage("checker.png");
    return s.model.LoadFile(file);
}

// The state the runtime leaves before an object draws, as a pipe starts.
void beginFrame() {
    GlWindow::beginPipe(GlWindow::kWidth, GlWindow::kHeight);
    GlWindow::resetObjectState();
}

void endFrame() {
    glFinish();
    SDL_GL_SwapBuffers();
}

void BM_MeshObjectFrame(benchmark::State& state) {
    for (auto _ : state) {
        beginFrame();
        scene->factory.render(scene->camera, false);
        GlWindow::resetObjectState();
        scene->factory.render(scene->mesh, false);
        endFrame();
    }
    state.counters["fps"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}

// The least a program can do to show the same picture: the camera's matrices, light 0,
// the lighting and texturing state once, then one glDrawElements per mesh.
void drawMinimal() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 4.0 / 3.0, 0.1, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 7, 0, 0, 0, 0, 1, 0);
    const GLfloat ambient[4] = {0, 0, 0, 1};
    const GLfloat diffuse[4] = {1, 1, 1, 1};
    const GLfloat specular[4] = {0.6f, 0.6f, 0.6f, 1};
    const GLfloat direction[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, scene->texture.texture);
    glEnable(GL_TEXTURE_2D);
    for (int i = 0; i < scene->model.MeshCount(); ++i) {
        const ModelMesh& mesh = scene->model.MeshAt(i);
        glTexCoordPointer(2, GL_FLOAT, 0, &mesh.UvAt(0));
        glVertexPointer(4, GL_FLOAT, 0, &mesh.VertexAt(0));
        glNormalPointer(GL_FLOAT, 0, &mesh.NormalAt(0));
        glDrawElements(GL_TRIANGLES, mesh.TriangleCount() * 3, GL_UNSIGNED_SHORT,
                       &mesh.TriangleAt(0));
    }
}

void BM_MinimalArraysFrame(benchmark::State& state) {
    for (auto _ : state) {
        beginFrame();
        drawMinimal();
        endFrame();
    }
    state.counters["fps"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}

// The rasteriser works on threads of its own, so frames are timed by the wall clock.
// Compare the two with --benchmark_repetitions=N --benchmark_enable_random_interleaving
// so that both see the same load on the machine.
BENCHMARK(BM_MinimalArraysFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MeshObjectFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    GlWindow window;
    if (!window.open()) {
        std::fprintf(stderr, "no window: %s\n", window.error().c_str());
        return 1;
    }
    Scene built;
    if (!buildScene(built)) {
        std::fprintf(stderr, "could not build the model\n");
        return 1;
    }
    scene = &built;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
