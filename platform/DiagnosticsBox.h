#pragma once

// vesk.exe started with no console to write to (a double-click) would refuse a broken
// show without a word. There, what it writes on stderr is kept, and a refused start
// shows it in a message box, the lines as written, before the process exits. Elsewhere
// (platform/posix) stderr always goes somewhere and both do nothing.

// Call first thing in main, after joinParentConsole: where stderr still goes nowhere, it
// is kept from here on.
void keepUnseenDiagnostics();
// Call just before the process exits with status. After a refused start (status not 0)
// whose stderr was kept, shows what it holds in a message box and returns once the box
// is closed; otherwise returns at once.
void showKeptDiagnostics(int status);
