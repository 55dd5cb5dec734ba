#pragma once

#include "helper/FilePath.h"

#include <vector>

// A settings file is written under a temporary name beside it ("config.txt.tmp-<process>-<n>")
// and renamed into place; a run killed in between leaves the temporary behind. Removes those
// of `file` whose process no longer runs (logging each), and answers their names. Files of any other name
// (the player's own "config.txt.tmp", a running game's temporary) are left alone.
std::vector<FilePath> removeLeftoverTemporaries(const FilePath& file);
