#include "runtime/DemoServices.h"

#include "resources/ResourceStore.h"
#include "runtime/DisplaySettings.h"
#include "runtime/ScriptHost.h"

DemoServices::DemoServices(ScriptHost& host, const ResourceStore& fonts, const uint32_t& frameTime)
    : host(host), fonts(fonts), frameTime(frameTime) {}

const FontFace* DemoServices::findFont(const char* name) {
    return fonts.findFont(name);
}

ImageRecord DemoServices::findImage(const char* name) {
    return host.findImage(name);
}

ShowSize DemoServices::showSize() {
    const DisplaySettings display = host.displaySettings();
    return ShowSize{display.width, display.height};
}

void DemoServices::reportProblem(const char* line) {
    ObjectServices::reportProblem(line);
    ++linesReported;
}
