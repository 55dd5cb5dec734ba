#pragma once

#include "helper/FilePath.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Bindings from input names ("Space", "Shift-z", "Joy0Button3") to the named actions the
// game reacts to ("Action", "Journal"). The bindings live in keyconfig.txt beside
// config.txt, one "action input" pair per line, so players can rebind by editing it.
//
// Life cycle: the constructor reads the file; the game then adds its default bindings
// with addBinding(..., true); the destructor writes the file, but only when there was
// none at start. A file the player has (even a broken one) is never rewritten.
class KeyManager {
  public:
    // Uses keyconfig.txt in the application's folder of the per-user settings.
    KeyManager();
    // Uses the given file instead (tools and tests).
    explicit KeyManager(const FilePath& file);
    virtual ~KeyManager();

    KeyManager(const KeyManager&) = delete;
    KeyManager& operator=(const KeyManager&) = delete;

    // A default binding (isDefault true) is dropped when the file exists and already
    // mentions the action: the player's choice of keys for it stands. An action the file
    // does not mention gets all its defaults, so actions added by a newer version work.
    void addBinding(const std::wstring& action, const std::wstring& inputName, bool isDefault);

    // Replaces the contents of `out` with the actions bound to `inputName`, in the order
    // they were bound; empty when none is.
    void getActions(const std::wstring& inputName, std::vector<std::wstring>& out) const;

    // Whether `inputName` can ever come from a device. The base class knows no devices and
    // accepts any non-empty name; SDL2_0KeyManager knows the real ones.
    virtual bool isKnownInputName(const std::wstring& inputName) const;
    // Whether `inputName` is a key of the keyboard (which every player has).
    virtual bool isKeyboardKeyName(const std::wstring& inputName) const;

    // Whether `inputName` is one of the keys the window keeps for itself (full screen,
    // screenshots): bound to an action, it never reaches the game.
    virtual bool isWindowKeyName(const std::wstring& inputName) const;

    // Logs every line of keyconfig.txt whose input name no device can send, or that the
    // window keeps for itself.
    void logUnknownFileInputs() const;

    // Makes sure `action` can always be reached from the keyboard: when no keyboard key is
    // bound to it (a keyconfig.txt with a misspelt or empty key), its default keys are bound
    // again and logged; and an input bound to it does nothing else (another action bound to
    // the same key is dropped and logged). Called once the defaults have been added.
    void ensureKeyboardReachable(const std::wstring& action);

    static FilePath defaultFilePath();
    const FilePath& getFilePath() const { return filePath; }
    bool isFileMissing() const { return fileMissing; }
    // Input name -> action, sorted by input name, equal names in order of addition.
    const std::multimap<std::wstring, std::wstring>& getBindings() const { return bindings; }

  private:
    void load();
    void addFileLine(const std::wstring& line, int lineNumber);
    void save() const;

    bool isBound(const std::wstring& inputName, const std::wstring& action) const;
    void bind(const std::wstring& inputName, const std::wstring& action);

    std::multimap<std::wstring, std::wstring> bindings;
    // Every (input, action) pair bound, so that a repeat is found without walking all the
    // actions of one input (a file may give one key thousands of lines).
    std::set<std::pair<std::wstring, std::wstring>> boundPairs;
    // Each action's default inputs, kept even when the file's choice replaced them.
    std::multimap<std::wstring, std::wstring> defaultInputs;
    // The file's lines as read: line number and input name.
    std::vector<std::pair<int, std::wstring>> fileInputs;
    bool fileMissing = false;
    FilePath filePath;
    // Every action the file binds, whether or not the line was usable otherwise.
    std::set<std::wstring> fileActions;
};
