#pragma once

#include <string>

// The named base of every object a model holds (mesh, material, light, camera). Model
// objects are plain values: readers build one locally and append a copy to a list.
class ModelObject {
public:
    ModelObject() = default;
    ModelObject(const ModelObject&) = default;
    ModelObject(ModelObject&&) = default;
    ModelObject& operator=(const ModelObject&) = default;
    ModelObject& operator=(ModelObject&&) = default;
    virtual ~ModelObject() = default;

    // Case-sensitive byte string, empty on a new object.
    virtual const std::string& Name() const;
    virtual void SetName(const std::string& text);

private:
    std::string name;
};
