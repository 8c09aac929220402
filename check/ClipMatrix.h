#pragma once

// A 4 x 4 matrix as the fixed-function GL builds it, in doubles, for telling where a point
// lands in clip space without a GL context. Row-major: m[row][column], points are columns.
struct ClipMatrix {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    // this x other, as glMultMatrix appends other to the current matrix.
    ClipMatrix times(const ClipMatrix& other) const;
    // The point (x, y, z, 1) through the matrix, into out[4].
    void apply(double x, double y, double z, double out[4]) const;

    static ClipMatrix translation(double x, double y, double z);
    static ClipMatrix scaling(double x, double y, double z);
    // About one of the axes (0 x, 1 y, 2 z), in degrees, as glRotatef about that axis.
    static ClipMatrix rotation(double degrees, int axis);
    // As gluPerspective; false for a frustum the GL would refuse or make nothing of.
    static bool perspective(double fovyDegrees, double aspect, double zNear, double zFar,
                            ClipMatrix& out);
    // As gluLookAt; false when the eye is the point looked at or up lies along the view.
    static bool lookAt(const double eye[3], const double centre[3], const double up[3],
                       ClipMatrix& out);
};
