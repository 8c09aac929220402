#pragma once

#include <string>
#include <vector>

#include "model3ds/Importer3DS.h"

// Collects the loader's messages so tests can check them.
class MessageLog : public LoaderErrorSink {
public:
    void Report(const char* text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// Loads bytes into a fresh importer with a message log attached.
struct LoadedModel {
    Importer3DS model;
    MessageLog log;
    bool loaded = false;

    explicit LoadedModel(const std::vector<unsigned char>& bytes) {
        model.SetErrorSink(&log);
        loaded = model.LoadMemory(bytes.data(), bytes.size());
    }
};
