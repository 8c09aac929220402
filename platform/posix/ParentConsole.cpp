/*
 * The program's streams are left exactly as the starter set them.
 */
#include "platform/ParentConsole.h"

void joinParentConsole() {}
