/*
 * Checks how the object factory accepts, refuses, numbers and describes objects. The fixture gives
 * the factory its services before each test, and its create helper checks the outcome and hands
 * back the printed text for the test to compare. Most cases then look the object up by name,
 * through its index or its parameter list. The last one works by index alone and judges by the
 * pixels drawn.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "objects/ObjectFactory.h"
#include "resources/ResourceStore.h"
#include "tests/objects/LayerScene.h"
#include "tests/support/StoreServices.h"

// Creating and describing objects needs no GL context; only the drawing case opens a
// window.
namespace {

class ObjectFactoryTest : public testing::Test {
protected:
    void SetUp() override { factory.setServices(&services); }

    // Creates and returns what went to the standard error stream.
    std::string create(const char* name, const char* type, std::vector<const char*> words,
                       bool expected) {
        // GoogleTest allows one capture of this stream at a time, so this helper must not be
        // called while a test holds its own.
        testing::internal::CaptureStderr();
        EXPECT_EQ(factory.create(name, type, static_cast<int>(words.size()), words.data()),
                  expected)
            << type << " as " << name;
        return testing::internal::GetCapturedStderr();
    }

    // The services refer to the store and the factory is given a pointer to the services, so this
    // order builds each before its user and destroys it after.
    ResourceStore store;
    StoreServices services{store};
    ObjectFactory factory;
};

// Copies the names so that they compare by content, not by pointer. The list must be of an
// existing object: for an unknown name the count is -1 and the pointers are null, which makes no
// range.
std::vector<std::string> namesOf(const ParameterList& list) {
    return std::vector<std::string>(list.names, list.names + list.count);
}

std::vector<float> valuesOf(const ParameterList& list) {
    return std::vector<float>(list.values, list.values + list.count);
}

TEST_F(ObjectFactoryTest, UnknownTypeWordsAreRefusedAsPlugins) {
    struct TypeCase {
        const char* type;
        const char* hint;  // the line after the refusal, "" for none
    };
    // The hint appears only when lower case alone would make the word a known type: "LAYER" gets
    // one, while "Layer " with its trailing space does not.
    const TypeCase cases[] = {
        {"Camera", "   did you mean `camera`? object types are lower case\n"},
        {"LAYER", "   did you mean `layer`? object types are lower case\n"},
        {"3DS", "   did you mean `3ds`? object types are lower case\n"},
        {"plugin", ""},
        {"Plugin", ""},
        {"", ""},
        {"layer ", ""},
        {"Layer ", ""},
    };
    for (const TypeCase& c : cases) {
        const std::string err = create("thing", c.type, {}, false);
        EXPECT_EQ(err, std::string("External plugins are not supported in this version "
                                   "(script tried to load ") +
                           c.type + " as thing)\n" + c.hint);
    }
    EXPECT_EQ(factory.count(), 0);
    EXPECT_EQ(factory.indexOf("thing"), -1);
}

// The refused mesh stands between two accepted objects, so a slot wasted on it would show: eye
// would get index 2 instead of 1. The camera is given words as well, and takes them without
// complaint.
TEST_F(ObjectFactoryTest, RefusedDeclarationsTakeNoIndex) {
    EXPECT_EQ(create("back", "layer", {}, true), "");
    const std::string err = create("mesh", "3ds", {"a.3ds", "b.3ds"}, false);
    const std::string last = "Could not load object 3ds as mesh\n";
    // Stops here on a shorter text, where the unsigned subtraction below would wrap and substr
    // would throw.
    ASSERT_GE(err.size(), last.size());
    // The mesh object prints its own usage line first, so only the end is compared.
    EXPECT_EQ(err.substr(err.size() - last.size()), last);
    EXPECT_EQ(create("eye", "camera", {"ignored", "words"}, true), "");
    EXPECT_EQ(factory.count(), 2);
    EXPECT_EQ(factory.indexOf("back"), 0);
    EXPECT_EQ(factory.indexOf("eye"), 1);
    EXPECT_EQ(factory.indexOf("mesh"), -1);
    EXPECT_EQ(factory.parameters("mesh").count, -1);
}

TEST_F(ObjectFactoryTest, WithoutServicesNoObjectCanStart) {
    // A factory of its own, because the fixture's has had its services set already.
    ObjectFactory bare;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bare.create("eye", "camera", 0, nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not load object camera as eye\n");
    EXPECT_EQ(bare.count(), 0);
}

TEST_F(ObjectFactoryTest, DuplicateNamesAreRegisteredButLookupsFindTheFirst) {
    // Two different types, so that the parameter count tells which one a lookup found: 13 for the
    // camera, 21 for the layer.
    create("twin", "camera", {}, true);
    create("twin", "layer", {}, true);
    EXPECT_EQ(factory.count(), 2);
    EXPECT_EQ(factory.indexOf("twin"), 0);
    const ParameterList list = factory.parameters("twin");
    EXPECT_EQ(list.objectIndex, 0);
    EXPECT_EQ(list.count, 13);  // the camera's
    // Names match case for case, so the capital makes this an unknown one.
    EXPECT_EQ(factory.indexOf("Twin"), -1);

    const ParameterList unknown = factory.parameters("nobody");
    EXPECT_EQ(unknown.count, -1);
    EXPECT_EQ(unknown.names, nullptr);
    EXPECT_EQ(unknown.values, nullptr);
    EXPECT_EQ(unknown.objectIndex, -1);
}

TEST_F(ObjectFactoryTest, LayerDescribesItsTwentyOneParametersAndTwoConstants) {
    create("back", "layer", {}, true);
    // The second layer is the one described, so that its index, 1, differs from that of the first
    // object.
    create("front", "layer", {}, true);
    const ParameterList list = factory.parameters("front");
    EXPECT_EQ(list.objectIndex, 1);
    // The order matters as much as the names: setParameter takes a position in this list, not a
    // name.
    EXPECT_EQ(namesOf(list),
              (std::vector<std::string>{
                  "show",     "zoom",     "zoom.x",     "zoom.y", "rotate",   "r",
                  "g",        "b",        "brightness", "alpha",  "blending", "renderToBuffer",
                  "feedback", "offset.x", "offset.y",   "noise",  "strecth",  "pos.x",
                  "pos.y",    "tile.x",   "tile.y"}));
    // Read in step with the names above: zoom, at position 1, is 100; r, g, b, brightness and
    // alpha, at 5 to 9, are 1, and so are the two tile factors at the end.
    EXPECT_EQ(valuesOf(list), (std::vector<float>{0, 100, 0, 0, 0, 1, 1, 1, 1, 1, 0,
                                                  0, 0,   0, 0, 0, 0, 0, 0, 1, 1}));
    // Both layers share the one constant table.
    EXPECT_EQ(factory.parameters("back").names, list.names);
}

TEST_F(ObjectFactoryTest, CameraDescribesItsThirteenParameters) {
    create("eye", "camera", {}, true);
    const ParameterList list = factory.parameters("eye");
    EXPECT_EQ(namesOf(list),
              (std::vector<std::string>{"pos.x", "pos.y", "pos.z", "lookat.x", "lookat.y",
                                        "lookat.z", "up.x", "up.y", "up.z", "fovy", "aspect",
                                        "clip.near", "clip.far"}));
    EXPECT_EQ(valuesOf(list),
              (std::vector<float>{0, 0, 1, 0, 0, 0, 0, 1, 0, 60, 4.0f / 3.0f, 0.1f, 5000}));
    // Position 10 is aspect; the literal pins 4/3 as rounded to a float.
    EXPECT_EQ(list.values[10], 1.3333334f);
}

// The frame loop passes indexes straight through; one outside the factory must reach no
// object: no value lands in an existing object and nothing is drawn.
class ObjectFactoryDrawTest : public LayerScene {};

TEST_F(ObjectFactoryDrawTest, IndexesOutsideTheFactoryAreIgnored) {
    ASSERT_TRUE(image("white", solidPicture(4, 4, 255, 255, 255)));
    // Taking g and b from a white image leaves red. The second layer keeps only green and is drawn
    // at zoom 50, so it covers the centre but not the point (0.1, 0.1).
    const int red = layer({"white"}, {{"g", 0}, {"b", 0}});
    const int green = layer({"white"}, {{"zoom", 50}, {"r", 0}, {"b", 0}});
    ASSERT_EQ(factory.count(), 2);

    // With two objects, -1 and 2 lie just outside either end; the limits of int would upset a
    // check that does arithmetic on the index.
    const int outside[] = {
        -1, 2, 3, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    GlWindow::beginPipe(GlWindow::kWidth, GlWindow::kHeight);
    for (int index : outside) {
        // Zeros would hide either layer or turn it black, whichever parameter they reached.
        for (int parameter = 0; parameter < 17; ++parameter) {
            factory.setParameter(index, parameter, 0.0f);
        }
        factory.update(index, 16);
        GlWindow::resetObjectState();
        factory.render(index, false);
    }
    // Both points still have the cleared background, so none of the render calls drew a layer.
    EXPECT_COLOUR(at(0.1, 0.1), 0, 0, 0);
    EXPECT_COLOUR(at(0.5, 0.5), 0, 0, 0);

    // Black alone would not show whether a zero had landed in a layer. Drawing the real indexes
    // does: both layers must still have the colours and the size they were given at the start.
    pipe({red, green});
    EXPECT_COLOUR(at(0.1, 0.1), 255, 0, 0);
    EXPECT_COLOUR(at(0.5, 0.5), 0, 255, 0);
    EXPECT_EQ(factory.count(), 2);
}

}  // namespace
