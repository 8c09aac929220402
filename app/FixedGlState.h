#pragma once

struct DisplaySettings;

// The GL state every show starts from, set once the window exists: smooth shading,
// black clear, depth test with GL_LEQUAL, sphere-map texture generation configured (but
// off), and a 60-degree perspective over the whole window.
void setFixedGlState(const DisplaySettings& display);
