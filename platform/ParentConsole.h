#pragma once

// vesk.exe is a windowed Windows program, so a double-click opens no console beside the
// show. Started from a console, it writes its banner and diagnostics there as vesk does
// on Linux: each standard stream the starter left unconnected is joined to the starter's
// console; streams it redirected (a file, a pipe) stay as they are. Call first thing in
// main. Does nothing on other systems, where the streams are always the starter's
// (platform/posix).
void joinParentConsole();
