#include "helper/PicturesFolder.h"

#include "platform/Platform.h"

#include <sstream>

std::string picturesFolderFromUserDirs(const std::string& userDirsText, const std::string& home) {
    std::istringstream lines(userDirsText);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    std::string found;
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#' || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        found = value; // the last line wins, as the desktop's own tools read it
    }
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    std::string homeTrimmed = home;
    while (homeTrimmed.size() > 1 && homeTrimmed.back() == '/')
        homeTrimmed.pop_back();
    if (found.empty() || found.front() != '/' || found == homeTrimmed)
        return {};
    return found;
}

std::string picturesFolder() {
    if (const std::string named = platform::picturesDir();
        !named.empty() && platform::entryKind(named) == platform::EntryKind::Directory)
        return named;
    const std::string home = platform::homeDir();
    const std::string config = platform::appDataDir();
    // The desktop writes a few hundred bytes here; a pipe, a device or anything huge in its
    // place is passed over rather than waited on or read without end.
    std::string text;
    std::string error;
    if (!config.empty() &&
        platform::readSmallFile(config + "/user-dirs.dirs", maxUserDirsBytes, text, error)) {
        const std::string pictures = picturesFolderFromUserDirs(text, home);
        if (!pictures.empty() && platform::entryKind(pictures) == platform::EntryKind::Directory)
            return pictures;
    }
    return home;
}
