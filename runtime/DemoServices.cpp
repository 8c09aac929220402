#include "runtime/DemoServices.h"

#include "runtime/ScriptHost.h"

DemoServices::DemoServices(ScriptHost& host) : host(host) {}

ImageRecord DemoServices::findImage(const char* name) {
    return host.findImage(name);
}
