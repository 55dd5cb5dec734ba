#pragma once

#include "helper/FilePath.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Finds the font file for a face name ("Janitor"): "<face>.ttf" in the system font folders
// (searched with their sub-folders, since Linux sorts fonts into one folder per package),
// then in the "fonts" folder beside the executable; then the same for "<face>.otf". So an
// installed font of that name wins over the one the game ships, and TrueType over OpenType.
// Answers the full path, or an empty string.
std::wstring findFontFile(const std::wstring& faceName);

// The same search over given folders, in this order: each system folder (recursively), then
// the game's own font folder (that folder only); and when neither has the face, each name in
// `installedAs` ("Breip") in the system folders.
std::wstring findFontFileIn(const std::wstring& faceName, const std::vector<FilePath>& systemFontDirs,
                            const FilePath& gameFontDir, const std::vector<std::wstring>& installedAs = {});

// A face the game ships under a name of its own ("Janitor") may also be installed on the
// system under the name its makers gave it ("Breip", from a system package): findFontFile
// then finds that file when the game's copy is missing.
void addInstalledFontName(const std::wstring& faceName, const std::wstring& installedName);

// A plain face every desktop has one of (DejaVu Sans, Liberation Sans, Arial, ...), for text
// whose own font is nowhere to be found; empty when the system has none of them.
std::wstring findPlainFontFile();
std::wstring findPlainFontFileIn(const std::vector<FilePath>& systemFontDirs);

// A copy of a face that the program carries inside itself (the game's own hand), for a
// machine where no file of it is found anywhere: the texts then keep their own hand, where
// a plain face would only keep them legible. The bytes must outlive every font made of them
// (the program's read-only data does). An empty copy is not kept.
struct FontBytes {
    const unsigned char* data = nullptr;
    size_t size = 0;
};
void addBuiltInFont(const std::wstring& faceName, FontBytes bytes);
// The program's own copy of the face; empty (size 0) when it carries none.
FontBytes findBuiltInFont(const std::wstring& faceName);

// Where a face is read from: its file, or the program's own copy of it.
struct FontSource {
    // A path is a source (what the finders above answer).
    FontSource(std::wstring filePath) : path(std::move(filePath)) {}
    FontSource(const std::wstring& faceName, FontBytes copy) : bytes(copy), builtInFace(faceName) {}
    bool isBuiltIn() const { return bytes.data != nullptr; }
    // For the log: the path, or which face's built-in copy.
    std::wstring describe() const { return isBuiltIn() ? L"the built-in copy of " + builtInFace : path; }

    std::wstring path;
    FontBytes bytes;
    std::wstring builtInFace;
};
