/*
 * Diagnostics stay on stderr here, so neither call does anything.
 */
#include "platform/DiagnosticsBox.h"

void keepUnseenDiagnostics() {}

void showKeptDiagnostics(int) {}
