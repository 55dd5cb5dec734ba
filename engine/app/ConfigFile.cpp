#include "app/ConfigFile.h"

#include "app/Application.h"
#include "helper/DebugFile.h"
#include "helper/LeftoverTemporaries.h"
#include "platform/Platform.h"

FilePath ConfigFile::defaultPath() {
    FilePath appData = FilePath::getAppDataDir();
    // Without a per-user folder there is nowhere to keep settings; never fall back to "/".
    return appData.str().empty() ? FilePath() : appData.join(applicationName()).join(L"config.txt");
}

ConfigFile::ConfigFile(const std::vector<std::wstring>& keys) {
    setFilePath(defaultPath());
    for (const std::wstring& key : keys)
        entries.emplace(key, L"");
    std::string ignored;
    platform::appDataDir(&ignored);
    if (!ignored.empty())
        LOG(L"ConfigFile: Ignoring " << ignored.c_str() << L", as the XDG rules ask; using "
                                     << getFilePath().getParent().getParent().str() << L".");
    if (getFilePath().str().empty()) {
        LOG(L"ConfigFile: No per-user settings folder; config.txt is neither read nor written.");
        return;
    }
    removeLeftoverTemporaries(getFilePath());
    existed = getFilePath().exists();
    if (!existed)
        return;
    if (getFilePath().isDirectory()) {
        // A folder opens like an empty file here; say why the settings are not read.
        LOG(L"ConfigFile: Could not read " << getFilePath().str()
                                           << L": it is a folder; using the command line alone.");
        return;
    }
    auto use = [this](const std::wstring& line) {
        size_t space = line.find(L' ');
        std::wstring key = space == std::wstring::npos ? line : line.substr(0, space);
        std::wstring value = space == std::wstring::npos ? line : line.substr(space + 1);
        if (!key.empty() && !value.empty())
            entries[key] = value;
    };
    std::wstring line;
    while (!readLine(line))
        use(line);
    // A hand-edited file may lack the final line break; its last setting still counts.
    if (endedAtEndOfFile())
        use(line);
    if (hasFailed())
        LOG(L"ConfigFile: Could not read " << getFilePath().str() << L"; using the command line alone.");
    close();
}

ConfigFile::~ConfigFile() {
    const FilePath& path = getFilePath();
    if (path.str().empty() || path.exists())
        return;
    std::wstring text;
    for (const auto& [key, value] : entries)
        if (!value.empty())
            text += key + L" " + value + platform::settingsLineBreak();
    // On Windows the application-data folder always exists; ~/.config may not yet.
    FilePath appData = path.getParent().getParent();
    if (!appData.str().empty() && !appData.exists() && !appData.createDirectory())
        LOG(L"ConfigFile: Could not create " << appData.str());
    if (!UTF8File::writeWholeFile(path, text))
        LOG(L"ConfigFile: Could not write " << path.str() << L"; settings will not be remembered.");
}

bool ConfigFile::readsBackAs(const std::wstring& key, const std::wstring& value) {
    // One line, "key value", short enough for the reader, with nothing the reader strips.
    if (value.find_first_of(L"\n\r") != std::wstring::npos ||
        key.find_first_of(L" \n\r") != std::wstring::npos)
        return false;
    std::string bytes;
    UTF8File::wstringToChar(key + L" " + value, bytes, true);
    return bytes.size() <= UTF8File::maxLineBytes;
}

void ConfigFile::set(const std::wstring& key, const std::wstring& value) {
    if (!readsBackAs(key, value)) {
        // Stored, it would be cut short or read as further settings on the next run.
        LOG(L"ConfigFile: Not remembering the value given for " << key << L" (" << value.size()
                                                                << L" characters): config.txt could not "
                                                                   L"read it back as one value.");
        entries[key] = L"";
        return;
    }
    entries[key] = value;
}

std::wstring ConfigFile::get(const std::wstring& key) {
    return entries[key];
}
