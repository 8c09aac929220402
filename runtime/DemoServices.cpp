#include "runtime/DemoServices.h"

#include "runtime/DisplaySettings.h"
#include "runtime/ScriptHost.h"

DemoServices::DemoServices(ScriptHost& host) : host(host) {}

ImageRecord DemoServices::findImage(const char* name) {
    return host.findImage(name);
}

ShowSize DemoServices::showSize() {
    const DisplaySettings display = host.displaySettings();
    return ShowSize{display.width, display.height};
}
