#include "objects/ObjectFactory.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "objects/Camera.h"
#include "objects/Layer.h"
#include "objects/MeshObject.h"
#include "objects/ObjectServices.h"
#include "objects/ShaderLayer.h"
#include "objects/TextObject.h"

namespace {

// Null when the type word names no class we have.
SceneObject* construct(const char* type, bool& known) {
    known = true;
    if (std::strcmp(type, "layer") == 0) return new (std::nothrow) Layer;
    if (std::strcmp(type, "3ds") == 0) return new (std::nothrow) MeshObject;
    if (std::strcmp(type, "camera") == 0) return new (std::nothrow) Camera;
    if (std::strcmp(type, "shader") == 0) return new (std::nothrow) ShaderLayer;
    if (std::strcmp(type, "text") == 0) return new (std::nothrow) TextObject;
    known = false;
    return nullptr;
}

void report(const char* text, const char* type, const char* name, const char* end) {
    std::fprintf(stderr, "%s%s as %s%s\n", text, type, name, end);
    std::fflush(stderr);
}

// "Camera" for "camera": the type words are lower case, and a script writer who capitalised
// one is told so rather than left thinking the type is missing.
void reportCase(const char* type) {
    std::string lower(type);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == type) return;
    for (const char* known : {"layer", "3ds", "camera", "shader", "text"}) {
        if (lower != known) continue;
        std::fprintf(stderr, "   did you mean `%s`? object types are lower case\n", known);
        std::fflush(stderr);
    }
}

}  // namespace

void ObjectFactory::setServices(ObjectServices* servicesIn) {
    services = servicesIn;
}

// An object's set-up allocates as much as its declaration and files ask for (a model's
// parameter names, a layer's image list), so memory can run out anywhere in it. That is
// the one exception the library raises here, and it is a refusal like a failed
// construction, never the end of the program.
bool ObjectFactory::create(const char* name, const char* type, int argc, const char** argv) {
    try {
        return createAndRegister(name, type, argc, argv);
    } catch (const std::bad_alloc&) {
        report("Unexpected error when loading ", type, name, "");
        return false;
    }
}

bool ObjectFactory::createAndRegister(const char* name, const char* type, int argc,
                                      const char** argv) {
    bool known = false;
    std::unique_ptr<SceneObject> object(construct(type, known));
    if (!known) {
        report("External plugins are not supported in this version (script tried to load ", type,
               name, ")");
        reportCase(type);
        return false;
    }
    if (!object) {
        report("Unexpected error when loading ", type, name, "");
        return false;
    }
    // Objects only reach resources through the services; without them none can start.
    if (services == nullptr || !object->init(*services, argc, argv)) {
        report("Could not load object ", type, name, "");
        return false;
    }
    // Room first, so that the two lists are either both appended to or left as they were.
    names.reserve(names.size() + 1);
    objects.reserve(objects.size() + 1);
    names.emplace_back(name);
    objects.push_back(std::move(object));
    return true;
}

int ObjectFactory::indexOf(const char* name) const {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

ParameterList ObjectFactory::parameters(const char* name) const {
    return parametersAt(indexOf(name));
}

ParameterList ObjectFactory::parametersAt(int index) const {
    if (!has(index)) return ParameterList{-1, nullptr, nullptr, -1};
    ParameterList list = objects[index]->parameters();
    list.objectIndex = index;
    return list;
}

// The runtime only passes indexes it got from us; one that is out of range does nothing.
bool ObjectFactory::has(int index) const {
    return index >= 0 && index < count();
}

void ObjectFactory::render(int index, bool intoBuffer) {
    if (has(index)) objects[index]->render(intoBuffer);
}

void ObjectFactory::renderUnseen(int index, bool intoBuffer) {
    if (has(index)) objects[index]->renderUnseen(intoBuffer);
}

void ObjectFactory::setParameter(int index, int parameter, float value) {
    if (has(index)) objects[index]->setParameter(parameter, value);
}

void ObjectFactory::update(int index, int elapsedMs) {
    if (has(index)) objects[index]->update(elapsedMs);
}

std::string ObjectFactory::valueProblem(int index, int parameter, float value) const {
    return has(index) ? objects[index]->valueProblem(parameter, value) : std::string();
}
