#pragma once

// The GL state every object begins its drawing from: white colour, blending and
// texturing off, depth test on, no lighting, culling, client arrays or texture
// generation. The matrices are deliberately left alone, so a camera can set the view
// for the objects after it.
void resetDrawingState();
