#pragma once

#include <cstdio>
#include <string>

#include "model3ds/Importer3DS.h"

struct BoundingBox;

// Prints what a show script needs to know about a loaded model: mesh and material numbers
// (as "meshes.N..." and "materials.N..." use them), vertex counts as stored and as drawn,
// where each mesh and the whole model lie (before any script transform) with a camera
// that frames the model, the texture file names the Resources block must declare, lights
// and cameras.
class ModelSummary {
public:
    // aspect: the width over the height of the view the suggested camera frames for.
    ModelSummary(std::FILE* out, double aspect) : out(out), aspect(aspect) {}
    void Print(const Importer3DS& model) const;
    // Which way is up, when the model's extents make it plain, and the script lines that
    // set the pivot of an object named objectName to the model's and each mesh's centre.
    void PrintPivots(const Importer3DS& model, const std::string& objectName) const;

private:
    void PrintMeshes(const Importer3DS& model) const;
    void PrintModelExtents(const Importer3DS& model) const;
    void PrintMaterials(const Importer3DS& model) const;
    void PrintLights(const Importer3DS& model) const;
    void PrintCameras(const Importer3DS& model) const;
    void PrintBox(const BoundingBox& box) const;
    void PrintPoint(const Vector3& p) const;
    void PrintUp(const BoundingBox& box) const;
    void PrintPivotLines(const std::string& target, const Vector3& centre) const;

    std::FILE* out;  // not owned
    double aspect;
};
