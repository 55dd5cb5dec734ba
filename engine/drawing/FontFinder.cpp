#include "drawing/FontFinder.h"

#include "helper/UTF8File.h"

#include <algorithm>
#include <deque>
#include <filesystem>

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
        if (error)
            continue;
        bool found = false;
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error)
                break;
            const fs::directory_entry& entry = *it;
            if (entry.is_symlink(error) ? false : entry.is_directory(error))
                subFolders.push_back(entry.path());
            else if (entry.path().filename() == fileName && entry.is_regular_file(error))
                found = true;
        }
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
                            const FilePath& gameFontDir) {
    // A face name is a bare name; one with a separator could reach outside the font folders.
    if (faceName.empty() || faceName.find(FilePath::separator()) != std::wstring::npos)
        return {};
    for (const wchar_t* extension : {L".ttf", L".otf"}) {
        const std::wstring name = faceName + extension;
        std::string utf8Name;
        UTF8File::wstringToChar(name, utf8Name, true);
        for (const FilePath& dir : systemFontDirs) {
            if (dir.str().empty())
                continue;
            std::wstring found = searchTree(dir, utf8Name);
            if (!found.empty())
                return found;
        }
        if (!gameFontDir.str().empty()) {
            FilePath candidate = gameFontDir.join(name);
            if (candidate.exists())
                return candidate.str();
        }
    }
    return {};
}

std::wstring findFontFile(const std::wstring& faceName) {
    return findFontFileIn(faceName, FilePath::getSystemFontDirs(),
                          FilePath::getExecutableDir().join(L"fonts"));
}
