#include "input/KeyManager.h"

#include "app/Application.h"
#include "helper/DebugFile.h"
#include "helper/LeftoverTemporaries.h"
#include "platform/Platform.h"
#include "helper/UTF8File.h"

FilePath KeyManager::defaultFilePath() {
    FilePath appData = FilePath::getAppDataDir();
    // Joining onto an empty folder would point at the file-system root.
    if (appData.str().empty())
        return FilePath();
    return appData.join(applicationName()).join(L"keyconfig.txt");
}

KeyManager::KeyManager() : KeyManager(defaultFilePath()) {}

KeyManager::KeyManager(const FilePath& file) : filePath(file) {
    if (filePath.str().empty()) {
        LOG(L"KeyManager: No folder for user settings; the key bindings will not be kept.");
        fileMissing = true;
        return;
    }
    removeLeftoverTemporaries(filePath);
    if (!filePath.exists()) {
        fileMissing = true;
        return;
    }
    if (filePath.isDirectory()) {
        LOG(L"KeyManager: " << filePath.str() << L" is a folder, not a file; using the default bindings.");
        return;
    }
    load();
}

KeyManager::~KeyManager() {
    if (fileMissing)
        save();
}

void KeyManager::load() {
    UTF8File file(filePath.str());
    std::wstring line;
    for (int lineNumber = 1;; ++lineNumber) {
        if (!file.readLine(line)) {
            addFileLine(line, lineNumber);
            continue;
        }
        // Reading is over; an unterminated last line is still the player's binding.
        if (file.hasFailed())
            LOG(L"KeyManager: Could not read "
                << filePath.str() << L"; using the default bindings and leaving the file as it is.");
        else if (file.endedAtEndOfFile() && !line.empty())
            addFileLine(line, lineNumber);
        break;
    }
    if (bindings.empty() && !file.hasFailed())
        LOG(L"KeyManager: " << filePath.str() << L" holds no bindings; using the default bindings.");
}

void KeyManager::addFileLine(const std::wstring& line, int lineNumber) {
    // The reader hands back undecodable lines empty, so the two cannot be told apart here.
    if (line.empty()) {
        LOG(L"KeyManager: Skipped line " << lineNumber << L" of " << filePath.str()
                                         << L": it is empty or not valid UTF-8.");
        return;
    }
    size_t space = line.find(L' ');
    std::wstring action = space == std::wstring::npos ? line : line.substr(0, space);
    std::wstring inputName = space == std::wstring::npos ? line : line.substr(space + 1);
    if (action.empty()) {
        LOG(L"KeyManager: Skipped line " << lineNumber << L" of " << filePath.str()
                                         << L": it names no action: \"" << line << L"\"");
        return;
    }
    fileActions.insert(action);
    fileInputs.emplace_back(lineNumber, inputName);
    // Keys without a name (Shift, Caps Lock) are looked up as "": bound to it, the action
    // would fire on all of them. logUnknownFileInputs() reports the line.
    if (inputName.empty())
        return;
    // A line copied twice would fire its action twice per press, so that toggles such
    // as the journal would open and shut again at once.
    if (isBound(inputName, action)) {
        LOG(L"KeyManager: Skipped line " << lineNumber << L" of " << filePath.str()
                                         << L": it repeats an earlier binding: \"" << line << L"\"");
        return;
    }
    bind(inputName, action);
}

bool KeyManager::isBound(const std::wstring& inputName, const std::wstring& action) const {
    return boundPairs.count({inputName, action}) != 0;
}

void KeyManager::bind(const std::wstring& inputName, const std::wstring& action) {
    boundPairs.emplace(inputName, action);
    // Equal names go after the ones there, so actions keep the order they were bound in.
    bindings.emplace_hint(bindings.upper_bound(inputName), inputName, action);
}

bool KeyManager::isKnownInputName(const std::wstring& inputName) const {
    return !inputName.empty();
}

bool KeyManager::isKeyboardKeyName(const std::wstring& inputName) const {
    return isKnownInputName(inputName);
}

bool KeyManager::isWindowKeyName(const std::wstring&) const {
    return false;
}

void KeyManager::logUnknownFileInputs() const {
    for (const auto& [lineNumber, inputName] : fileInputs) {
        if (!isKnownInputName(inputName))
            LOG(L"KeyManager: Line " << lineNumber << L" of " << filePath.str() << L" names no known key: \""
                                     << inputName << L"\"; it does nothing.");
        else if (isWindowKeyName(inputName))
            LOG(L"KeyManager: Line " << lineNumber << L" of " << filePath.str() << L" binds \"" << inputName
                                     << L"\", which the window keeps for itself (full screen, screenshots); "
                                        L"it does nothing.");
    }
}

void KeyManager::ensureKeyboardReachable(const std::wstring& action) {
    bool reachable = false;
    for (const auto& [inputName, boundAction] : bindings)
        reachable |= boundAction == action && isKeyboardKeyName(inputName) && !isWindowKeyName(inputName);
    if (!reachable) {
        auto defaults = defaultInputs.equal_range(action);
        for (auto it = defaults.first; it != defaults.second; ++it) {
            LOG(L"KeyManager: No key is bound to \"" << action << L"\"; binding its default key \""
                                                     << it->second << L"\" so it can always be reached.");
            if (!isBound(it->second, action))
                bind(it->second, action);
        }
    }
    // A key that also did another action could be undone by it: "Action Escape" would start a
    // voyage from the title instead of quitting, and at sea its Action would answer the
    // question its Escape asked. The action's keys do that action alone.
    std::set<std::wstring> inputs;
    for (const auto& [inputName, boundAction] : bindings)
        if (boundAction == action)
            inputs.insert(inputName);
    for (const std::wstring& inputName : inputs) {
        auto range = bindings.equal_range(inputName);
        for (auto it = range.first; it != range.second;) {
            if (it->second == action) {
                ++it;
                continue;
            }
            LOG(L"KeyManager: \"" << inputName << L"\" is bound to \"" << it->second << L"\" as well as to \""
                                  << action << L"\"; it does only \"" << action
                                  << L"\", which must always work.");
            boundPairs.erase({inputName, it->second});
            it = bindings.erase(it);
        }
    }
}

void KeyManager::addBinding(const std::wstring& action, const std::wstring& inputName, bool isDefault) {
    // Judged against the file, not the bindings so far: an action with two default keys
    // that the file does not know must get both, not just the first.
    if (isDefault)
        defaultInputs.emplace(action, inputName);
    if (isDefault && !fileMissing && fileActions.count(action) != 0)
        return;
    if (!isBound(inputName, action))
        bind(inputName, action);
}

void KeyManager::getActions(const std::wstring& inputName, std::vector<std::wstring>& out) const {
    // Assigning into the strings already in `out` reuses their storage: the application
    // hands in the same vector for every event.
    size_t count = 0;
    auto range = bindings.equal_range(inputName);
    for (auto it = range.first; it != range.second; ++it, ++count) {
        if (count < out.size())
            out[count] = it->second;
        else
            out.push_back(it->second);
    }
    out.resize(count);
}

void KeyManager::save() const {
    if (filePath.str().empty() || bindings.empty())
        return;
    // Another copy of the game, or the player, may have made one since start-up.
    if (filePath.exists()) {
        LOG(L"KeyManager: " << filePath.str() << L" appeared while the game ran; it is left as it is.");
        return;
    }
    std::wstring text;
    for (const auto& [inputName, action] : bindings)
        text += action + L" " + inputName + platform::settingsLineBreak();
    // The settings folder itself (~/.config) may not exist yet on a fresh account; the
    // file's own folder is made by the writer. A bare file name has neither.
    FilePath folder = filePath.getParent();
    FilePath settingsFolder = folder.getParent();
    if (folder.str() != filePath.str() && settingsFolder.str() != folder.str() &&
        !settingsFolder.str().empty() && !settingsFolder.exists() && !settingsFolder.createDirectory())
        LOG(L"KeyManager: Could not create " << settingsFolder.str());
    if (!UTF8File::writeWholeFile(filePath, text))
        LOG(L"KeyManager: Could not write " << filePath.str() << L"; the key bindings will not be kept.");
}
