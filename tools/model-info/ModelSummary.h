#pragma once

#include <cstdio>

#include "model3ds/Importer3DS.h"

// Prints what a show script needs to know about a loaded model: mesh and material numbers
// (as "meshes.N..." and "materials.N..." use them), vertex counts as stored and as drawn,
// the texture file names the Resources block must declare, lights and cameras.
class ModelSummary {
public:
    explicit ModelSummary(std::FILE* out) : out(out) {}
    void Print(const Importer3DS& model) const;

private:
    void PrintMeshes(const Importer3DS& model) const;
    void PrintMaterials(const Importer3DS& model) const;
    void PrintLights(const Importer3DS& model) const;
    void PrintCameras(const Importer3DS& model) const;

    std::FILE* out;  // not owned
};
