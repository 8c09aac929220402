#pragma once

#include "tools/vesk-render/FrameSink.h"

// Takes frames and keeps nothing: what is left is the pace of drawing and reading back.
class DiscardSink : public FrameSink {
public:
    bool encode(Frame&) override { return true; }
    bool commit(const Frame&) override { return true; }
};
