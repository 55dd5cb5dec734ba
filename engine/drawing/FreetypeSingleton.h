#pragma once

#include <memory>

struct FT_LibraryRec_;

// The program's one FreeType library handle. Made when the first glyph atlas needs it and
// shut down at program exit. Every face keeps a share of the handle, so the library can
// never be shut down under a face that is still open, whatever order things end in.
class FreetypeSingleton {
  public:
    using Library = std::shared_ptr<FT_LibraryRec_>;

    // Initialises the library on first use; answers null (after logging) if that failed,
    // and tries again on the next call.
    static Library getLibrary();

  private:
    static Library& handle();
};
