#include "drawing/FreetypeSingleton.h"

#include "helper/DebugFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {
void destroyLibrary(FT_Library library) {
    FT_Error err = FT_Done_FreeType(library);
    if (err)
        LOG(L"FreetypeSingleton: Could not destroy library; err code: " << err);
}
} // namespace

FreetypeSingleton::Library& FreetypeSingleton::handle() {
    // The log must outlive the handle, whose release may still write to it at exit; statics
    // are destroyed in reverse order of construction, so make the log first.
    DebugFile::instance();
    static Library library;
    return library;
}

FreetypeSingleton::Library FreetypeSingleton::getLibrary() {
    Library& library = handle();
    if (!library) {
        FT_Library raw = nullptr;
        FT_Error err = FT_Init_FreeType(&raw);
        if (err) {
            LOG(L"FreetypeSingleton: Could not initialise library; err code: " << err);
            return nullptr;
        }
        library = Library(raw, destroyLibrary);
    }
    return library;
}
