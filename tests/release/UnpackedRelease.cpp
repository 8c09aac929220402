/*
 * Unpacks one made archive and keeps the unpacker's success for isUnpacked().
 */
#include "tests/release/UnpackedRelease.h"

UnpackedRelease::UnpackedRelease(const std::string& show, System system)
    : showFolder(dir.path() + "/" + show) {
    unpacked = unpack(archiveOf(madeArchivesFolder(), show, system), dir.path());
}
