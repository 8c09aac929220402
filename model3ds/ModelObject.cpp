/*
 * Keeps an object's name as an unchanged copy of the text.
 */
#include "model3ds/ModelObject.h"

const std::string& ModelObject::Name() const {
    return name;
}

void ModelObject::SetName(const std::string& text) {
    name = text;
}
