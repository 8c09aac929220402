#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/ParameterList.h"
#include "objects/SceneObject.h"

class ObjectServices;

// Creates scene objects by type word and owns them in declaration order; an object's
// position is its index, which never changes.
class ObjectFactory {
public:
    // Not owned; passed to every init. Called once by the runtime after construction.
    void setServices(ObjectServices* services);
    // "layer", "3ds", "camera", "shader" or "text". False (after its message) leaves the factory unchanged;
    // running out of memory on the way is such a refusal too.
    bool create(const char* name, const char* type, int argc, const char** argv);
    // First object of that name, else -1.
    int indexOf(const char* name) const;
    // count and objectIndex -1 (null arrays) for an unknown name.
    ParameterList parameters(const char* name) const;
    // The same by position, for objects that share a name; count -1 outside the factory.
    ParameterList parametersAt(int index) const;

    // The object's line about a value an event gives its parameter; empty when it is fine.
    std::string valueProblem(int index, int parameter, float value) const;

    // Index-based and name-free, for the frame loop; index must be below count().
    void render(int index, bool intoBuffer);
    void renderUnseen(int index, bool intoBuffer);
    void setParameter(int index, int parameter, float value);
    void update(int index, int elapsedMs);
    int count() const { return static_cast<int>(objects.size()); }

private:
    bool createAndRegister(const char* name, const char* type, int argc, const char** argv);
    bool has(int index) const;

    ObjectServices* services = nullptr;
    std::vector<std::string> names;
    std::vector<std::unique_ptr<SceneObject>> objects;
};
