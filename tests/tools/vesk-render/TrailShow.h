#pragma once

#include <cstddef>
#include <string>

#include "tests/app/ShowFolder.h"

// A one-second show (800 x 600) with everything an earlier frame hands on to a later
// one, each changing with time:
// - a feedback trail in pipe 1 (a buffer pipe from 0.3 s, the display from 0.6 s to
//   0.7 s) that a display layer shows; its buffer (256) is copied from the frame with
//   glCopyTexImage2D;
// - noise in the trail's pipe and in the display pipe (the grain, off from 0.4 s to
//   0.5 s), after "rand" values drawn from the same generator while the script is read;
// - a camera in the display pipe whose projection, widening with time, is the one the
//   model in the trail's pipe is drawn with in the next frame (pipe 1 has no camera).
// Any size whose smaller side is at least 256 holds the whole buffer.
void writeTrailShow(const ShowFolder& show);

// How many bytes of the two PNG pictures' pixels differ; 0 when either cannot be read.
size_t differingBytes(const std::string& pngA, const std::string& pngB);
