#pragma once

#include "helper/FilePath.h"

#include <string>
#include <vector>

// Finds the font file for a face name ("Janitor"): "<face>.ttf" in the system font folders
// (searched with their sub-folders, since Linux sorts fonts into one folder per package),
// then in the "fonts" folder beside the executable; then the same for "<face>.otf". So an
// installed font of that name wins over the one the game ships, and TrueType over OpenType.
// Answers the full path, or an empty string.
std::wstring findFontFile(const std::wstring& faceName);

// The same search over given folders, in this order: each system folder (recursively), then
// the game's own font folder (that folder only).
std::wstring findFontFileIn(const std::wstring& faceName, const std::vector<FilePath>& systemFontDirs,
                            const FilePath& gameFontDir);
