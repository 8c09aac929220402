// Declaring objects when memory runs out: whichever allocation fails, the declaration is
// refused with the factory's line, the factory stays as it was, and nothing escapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/ObjectFactory.h"
#include "resources/ResourceStore.h"
#include "tests/objects/MeshObjectModels.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GlWindow.h"
#include "tests/support/StoreServices.h"

namespace {

// The size test comes first because the subtraction is unsigned: with a text shorter than end it
// would wrap round to a huge position.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Fails the first allocation of a declaration, then the second, and so on, until one declaration
// runs through without meeting the failure.
TEST(ObjectFactoryMemory, AFailedAllocationRefusesTheObjectAndNothingEscapes) {
    TempDir dir;
    TestModel model;
    // One material with a map and one without, on two meshes, so that loading goes through both
    // cases.
    model.materials = {{"red", "red.png"}, {"bare", ""}};
    model.meshes = {cubeMesh("a", 0.5f, "red"), cubeMesh("b", 0.5f, "bare")};
    const std::string path = dir.file("model.3ds");
    ASSERT_TRUE(writeBytes(path, encode3ds(model)));
    struct Case {
        const char* type;
        std::vector<const char*> words;
    };
    Case cases[] = {
        {"camera", {}},
        {"layer", {"one", "two", "three"}},
        {"3ds", {path.c_str()}},
    };
    for (Case& c : cases) {
        long failures = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE(std::string(c.type) + ", allocation " + std::to_string(n) + " fails");
            // Everything is built afresh for each n, so no storage left from an earlier round
            // spares the factory an allocation.
            ResourceStore store;
            StoreServices services(store);
            ObjectFactory factory;
            factory.setServices(&services);
            // Made before the failure is armed; it must still be there, at index 0, after the
            // refusal.
            ASSERT_TRUE(factory.create("first", "camera", 0, nullptr));
            testing::internal::CaptureStderr();
            // Armed after the capture has begun, so that the capture's own setup does not use up
            // the count.
            failAllocation(n);
            const bool created =
                factory.create("thing", c.type, static_cast<int>(c.words.size()), c.words.data());
            const bool failed = allocationFailed();
            const std::string err = testing::internal::GetCapturedStderr();
            // n has passed the last allocation of the declaration: it must have succeeded, and
            // this type is done.
            if (!failed) {
                EXPECT_TRUE(created);
                EXPECT_EQ(factory.count(), 2);
                break;
            }
            ++failures;
            EXPECT_FALSE(created);
            // Out of memory in the loader, the model file is what could not be read.
            const std::string as = std::string(c.type) + " as thing\n";
            // Only the end is compared, as the object may print lines of its own before the
            // factory's.
            EXPECT_TRUE(endsWith(err, "Unexpected error when loading " + as) ||
                        endsWith(err, "Could not load object " + as))
                << err;
            EXPECT_EQ(factory.count(), 1);
            EXPECT_EQ(factory.indexOf("thing"), -1);
            EXPECT_EQ(factory.indexOf("first"), 0);
        }
        // Without this, a declaration that never met a failure would pass at n = 1 with nothing
        // tested.
        EXPECT_GT(failures, 0) << c.type;
    }
}

}  // namespace
