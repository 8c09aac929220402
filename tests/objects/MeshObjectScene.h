#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "objects/ObjectFactory.h"
#include "resources/ResourceStore.h"
#include "tests/objects/MeshObjectModels.h"
#include "tests/support/GlWindow.h"
#include "tests/support/StoreServices.h"

using Values = std::vector<std::pair<const char*, float>>;

// A window, a store and a factory holding cameras and 3DS objects, driven the way the
// runtime drives a pipe: every parameter gets its value (the default unless the test
// sets another) before anything is drawn.
class MeshObjectScene : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open()) << window.error();
        factory.setServices(&services);
    }

    bool image(const char* name, const Picture& picture) {
        const std::string path = dir.file("image" + std::to_string(imageCount++) + ".png");
        return writePng(path, picture) && store.loadImage(name, path.c_str(), GL_NEAREST, GL_CLAMP);
    }

    // A "3ds" object of the model, written to a file first; returns its index or -1.
    int mesh(const TestModel& model, Values values = {}) {
        const std::string path = dir.file("model" + std::to_string(factory.count()) + ".3ds");
        if (!writeBytes(path, encode3ds(model))) return -1;
        return object("3ds", path.c_str(), values);
    }

    // A camera at (0, 0, 5) looking at the origin, unless values say otherwise.
    int camera(Values values = {}) {
        const int index = object("camera", nullptr, {{"pos.z", 5}});
        for (const auto& [parameter, value] : values) set(index, parameter, value);
        return index;
    }

    int object(const char* type, const char* argument, Values values) {
        const std::string name = "object" + std::to_string(factory.count());
        const char* argv[1] = {argument};
        if (!factory.create(name.c_str(), type, argument ? 1 : 0, argv)) {
            ADD_FAILURE() << type << " refused";
            return -1;
        }
        const int index = factory.count() - 1;
        const ParameterList list = factory.parameters(name.c_str());
        for (int i = 0; i < list.count; ++i) factory.setParameter(index, i, list.values[i]);
        for (const auto& [parameter, value] : values) set(index, parameter, value);
        return index;
    }

    void set(int index, const char* parameter, float value) {
        const ParameterList list = factory.parameters(("object" + std::to_string(index)).c_str());
        for (int i = 0; i < list.count; ++i) {
            if (std::string(list.names[i]) == parameter) {
                factory.setParameter(index, i, value);
                return;
            }
        }
        ADD_FAILURE() << "no parameter " << parameter;
    }

    // One pipe to the display: clear, then each object from the runtime's reset state.
    void pipe(std::initializer_list<int> objects) {
        GlWindow::beginPipe(GlWindow::kWidth, GlWindow::kHeight);
        for (int index : objects) {
            GlWindow::resetObjectState();
            factory.render(index, false);
        }
    }

    GlWindow window;
    TempDir dir;
    ResourceStore store;
    StoreServices services{store};
    ObjectFactory factory;
    int imageCount = 0;
};

// First and last lit pixel of a row or a column of the window; {-1, -1} when none is.
struct Span {
    int first = -1;
    int last = -1;
};

inline bool lit(const Rgb& c) {
    return c.r > 20 || c.g > 20 || c.b > 20;
}

inline Span litRow(int y) {
    Span span;
    for (int x = 0; x < GlWindow::kWidth; ++x) {
        if (!lit(readPixel(x, y))) continue;
        if (span.first < 0) span.first = x;
        span.last = x;
    }
    return span;
}

inline Span litColumn(int x) {
    Span span;
    for (int y = 0; y < GlWindow::kHeight; ++y) {
        if (!lit(readPixel(x, y))) continue;
        if (span.first < 0) span.first = y;
        span.last = y;
    }
    return span;
}

// The rectangle of lit pixels of the back buffer; left < 0 when nothing is lit.
struct LitRect {
    int left = -1;
    int right = -1;
    int bottom = -1;
    int top = -1;
    int count = 0;
};

inline LitRect litRect() {
    std::vector<unsigned char> rgb(GlWindow::kWidth * GlWindow::kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, GlWindow::kWidth, GlWindow::kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    LitRect rect;
    for (int y = 0; y < GlWindow::kHeight; ++y) {
        for (int x = 0; x < GlWindow::kWidth; ++x) {
            const unsigned char* p = &rgb[(y * GlWindow::kWidth + x) * 3];
            if (!lit({p[0], p[1], p[2]})) continue;
            if (rect.count++ == 0) {
                rect.left = rect.right = x;
                rect.bottom = rect.top = y;
            }
            rect.left = std::min(rect.left, x);
            rect.right = std::max(rect.right, x);
            rect.bottom = std::min(rect.bottom, y);
            rect.top = std::max(rect.top, y);
        }
    }
    return rect;
}

#define EXPECT_MESH_COLOUR(actual, ...)                                                  \
    do {                                                                                 \
        const Rgb seen = (actual);                                                       \
        const Rgb wanted{__VA_ARGS__};                                                   \
        EXPECT_TRUE(near(seen, wanted, 4))                                               \
            << #actual << " is " << describe(seen) << ", expected " << describe(wanted); \
    } while (0)
