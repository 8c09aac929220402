#pragma once

// Receives the loader's messages ("Importer3DS::..."). The engine installs none, so a
// failed load shows nothing beyond the caller's own line; tests install one to check them.
class LoaderErrorSink {
public:
    virtual ~LoaderErrorSink() = default;
    // Called once per message with a zero-terminated, fixed text.
    virtual void Report(const char* text) = 0;
};
