/*
 * Resets the current GL context to a known state, clears it, and then sets viewport and projection
 * from the fitted display record. A context must be current, and the modelview matrix is left
 * selected and at identity for the drawing that follows.
 */
#include "app/FixedGlState.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/GlDifferences.h"
#include "runtime/DisplaySettings.h"

namespace {

const double kFieldOfViewDegrees = 60.0;
const double kNearPlane = 4.0;
const double kFarPlane = 5000.0;

void setProjection(const DisplaySettings& display) {
    glViewport(display.left, display.bottom, display.width, display.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The cast keeps the fraction: 800x600 gives 1.333, where integer division would give 1.
    const double aspect = static_cast<double>(display.width) / display.height;
    gluPerspective(kFieldOfViewDegrees, aspect, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace

void setFixedGlState(const DisplaySettings& display) {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // glClear ignores the viewport, so the bars around a letterboxed picture are cleared too.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Objects that use sphere mapping only switch generation on; the mode is set here.
    GlDifferences::setSphereMapMode();
    setProjection(display);
}
