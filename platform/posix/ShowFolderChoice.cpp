/*
 * The working folder stays as it is, whatever it holds.
 */
#include "platform/ShowFolderChoice.h"

void chooseShowFolder() {}
