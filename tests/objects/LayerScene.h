/*
 * Puts pictures through PNG files in a temporary directory into the store, creates layers in the
 * factory, draws them in pipe order and reads pixels back for comparison. SetUp opens the window
 * before any of this, and an image has to be loaded before the layer that names it is made.
 */
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "objects/ObjectFactory.h"
#include "resources/ResourceStore.h"
#include "tests/support/GlWindow.h"
#include "tests/support/StoreServices.h"

// A window, a store and a factory, driven the way the runtime drives a pipe.
class LayerScene : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open()) << window.error();
        factory.setServices(&services);
    }

    bool image(const char* name, const Picture& picture, int wrap = GL_CLAMP) {
        const std::string path = dir.file(std::string(name) + ".png");
        return writePng(path, picture) && store.loadImage(name, path.c_str(), GL_NEAREST, wrap);
    }

    // A layer over the given images with parameter values by name; returns its index.
    int layer(std::vector<const char*> images,
              std::initializer_list<std::pair<const char*, float>> values = {}) {
        // The number in the name equals the index the object gets: with two objects present, the
        // third is layer2 at index 2. set() relies on this to rebuild the name.
        const std::string name = "layer" + std::to_string(factory.count());
        if (!factory.create(name.c_str(), "layer", static_cast<int>(images.size()),
                            images.data())) {
            ADD_FAILURE() << "layer refused";
            return -1;
        }
        const int index = factory.count() - 1;
        for (const auto& [parameter, value] : values) set(index, parameter, value);
        return index;
    }

    // The factory takes a position, so the name is looked up in the object's own list; an unknown
    // one fails the test without stopping it.
    void set(int index, const char* parameter, float value) {
        const ParameterList list = factory.parameters(("layer" + std::to_string(index)).c_str());
        for (int i = 0; i < list.count; ++i) {
            if (std::string(list.names[i]) == parameter) {
                factory.setParameter(index, i, value);
                return;
            }
        }
        ADD_FAILURE() << "no parameter " << parameter;
    }

    // One pipe: clear, viewport, then each object from the runtime's reset state.
    void pipe(std::initializer_list<int> objects, bool intoBuffer = false,
              int width = GlWindow::kWidth, int height = GlWindow::kHeight) {
        GlWindow::beginPipe(width, height);
        for (int index : objects) {
            GlWindow::resetObjectState();
            factory.render(index, intoBuffer);
        }
    }

    // The window pixel at a fraction of the view (0..1 from the lower left).
    static Rgb at(double fx, double fy) {
        // The product is truncated to a whole pixel: 0.5 of 800 columns gives column 400, while
        // 1.0 would lie one past the last.
        return readPixel(static_cast<int>(fx * GlWindow::kWidth),
                         static_cast<int>(fy * GlWindow::kHeight));
    }

    // Members are destroyed in reverse order, so the factory and the store go while the window
    // still exists; services needs store built before it.
    GlWindow window;
    TempDir dir;
    ResourceStore store;
    StoreServices services{store};
    ObjectFactory factory;
};

// Evaluates the pixel expression once; the variable arguments let the colour components pass
// through as one initializer.
#define EXPECT_COLOUR(actual, ...)                                                       \
    do {                                                                                 \
        const Rgb seen = (actual);                                                       \
        const Rgb wanted{__VA_ARGS__};                                                   \
        EXPECT_TRUE(near(seen, wanted))                                                  \
            << #actual << " is " << describe(seen) << ", expected " << describe(wanted); \
    } while (0)
