/*
 * Turns a face name into the path of a font file by trying file names in a list of folders, and
 * keeps two tables filled at run time: other names a face may be installed under, and font bytes
 * held in memory. findFontFile gathers the folders and the other names for findFontFileIn, which
 * does the searching; the plain-face search runs through that same function. The path search reads
 * the first table but not the second, so a caller that gets an empty path has to ask
 * findBuiltInFont itself.
 */
#include "drawing/FontFinder.h"

#include "helper/UTF8File.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Breadth first, each folder's entries in name order, so that the file nearest the top wins
// and the answer does not depend on the order the file system lists entries in. Symbolic
// links to folders are not followed, which keeps a link loop from trapping the search.
std::wstring searchTree(const FilePath& root, const std::string& fileName) {
    std::error_code error;
    std::deque<fs::path> folders;
    folders.emplace_back(root.toUtf8());
    while (!folders.empty()) {
        const fs::path folder = folders.front();
        folders.pop_front();
        std::vector<fs::path> subFolders;
        fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        // A folder that is missing or cannot be opened is passed over, and the queue goes on.
        if (error)
            continue;
        bool found = false;
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error)
                break;
            const fs::directory_entry& entry = *it;
            // A link to a folder fails both tests, but a link to a font file still counts, because
            // is_regular_file looks at the link's target.
            if (entry.is_symlink(error) ? false : entry.is_directory(error))
                subFolders.push_back(entry.path());
            else if (entry.path().filename() == fileName && entry.is_regular_file(error))
                found = true;
        }
        // If the path does not convert to a wide string, the search carries on into the
        // subfolders.
        if (found) {
            std::wstring wide;
            if (UTF8File::tryCharToWstring((folder / fileName).string(), wide))
                return wide;
        }
        std::sort(subFolders.begin(), subFolders.end());
        folders.insert(folders.end(), subFolders.begin(), subFolders.end());
    }
    return {};
}

} // namespace

std::wstring findFontFileIn(const std::wstring& faceName, const std::vector<FilePath>& systemFontDirs,
                            const FilePath& gameFontDir, const std::vector<std::wstring>& installedAs) {
    // A face name is a bare name; one with a separator could reach outside the font folders.
    auto bare = [](const std::wstring& name) {
        return !name.empty() && name.find(FilePath::separator()) == std::wstring::npos;
    };
    if (!bare(faceName))
        return {};
    auto inSystem = [&](const std::wstring& name) -> std::wstring {
        std::string utf8Name;
        UTF8File::wstringToChar(name, utf8Name, true);
        for (const FilePath& dir : systemFontDirs) {
            if (dir.str().empty())
                continue;
            std::wstring found = searchTree(dir, utf8Name);
            if (!found.empty())
                return found;
        }
        return {};
    };
    // The extension is the outer loop, so a .ttf in the game's folder wins over an .otf in a
    // system folder.
    for (const wchar_t* extension : {L".ttf", L".otf"}) {
        const std::wstring name = faceName + extension;
        std::wstring found = inSystem(name);
        if (!found.empty())
            return found;
        if (!gameFontDir.str().empty()) {
            FilePath candidate = gameFontDir.join(name);
            if (candidate.exists())
                return candidate.str();
        }
    }
    for (const std::wstring& installed : installedAs) {
        for (const wchar_t* extension : {L".ttf", L".otf"}) {
            std::wstring found = bare(installed) ? inSystem(installed + extension) : std::wstring();
            if (!found.empty())
                return found;
        }
    }
    return {};
}

namespace {

// Built on first use, so names can be added even while other static objects are being constructed.
std::multimap<std::wstring, std::wstring>& installedNames() {
    static std::multimap<std::wstring, std::wstring> names;
    return names;
}

std::map<std::wstring, FontBytes>& builtInFonts() {
    static std::map<std::wstring, FontBytes> fonts;
    return fonts;
}

} // namespace

void addInstalledFontName(const std::wstring& faceName, const std::wstring& installedName) {
    installedNames().emplace(faceName, installedName);
}

// A later copy for the same face replaces the earlier one; an empty copy leaves it in place.
void addBuiltInFont(const std::wstring& faceName, FontBytes bytes) {
    if (bytes.data != nullptr && bytes.size > 0)
        builtInFonts()[faceName] = bytes;
}

FontBytes findBuiltInFont(const std::wstring& faceName) {
    auto found = builtInFonts().find(faceName);
    return found == builtInFonts().end() ? FontBytes() : found->second;
}

std::wstring findFontFile(const std::wstring& faceName) {
    std::vector<std::wstring> installedAs;
    // Equal keys keep the order they were added in, so the installed names are tried in that
    // order.
    auto range = installedNames().equal_range(faceName);
    for (auto it = range.first; it != range.second; ++it)
        installedAs.push_back(it->second);
    return findFontFileIn(faceName, FilePath::getSystemFontDirs(),
                          FilePath::getExecutableDir().join(L"fonts"), installedAs);
}

std::wstring findPlainFontFileIn(const std::vector<FilePath>& systemFontDirs) {
    // Debian's and most Linux desktops' own, then Fedora's and Noto, then Windows' (its file
    // names are lower case) and the Mac's.
    for (const wchar_t* face : {L"DejaVuSans", L"LiberationSans-Regular", L"NotoSans-Regular", L"FreeSans",
                                L"arial", L"Arial", L"segoeui", L"Verdana"}) {
        // Each face is looked for in all the folders, with both extensions, before the next, so
        // the order of this list outweighs the order of the folders.
        std::wstring found = findFontFileIn(face, systemFontDirs, FilePath());
        if (!found.empty())
            return found;
    }
    return {};
}

std::wstring findPlainFontFile() {
    return findPlainFontFileIn(FilePath::getSystemFontDirs());
}
