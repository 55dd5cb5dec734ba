#pragma once

#include "helper/UTF8File.h"

#include <map>
#include <string>
#include <vector>

// config.txt: "key value" lines, the key being a flag's short form. Read on construction;
// written on destruction only if the file does not exist by then, so once created it is
// never rewritten and the user's edits are safe.
class ConfigFile : public UTF8File {
  public:
    // `keys`: the short forms of the flags the command line knows, each present from the
    // start (with an empty value) so the file lists every flag when it is first written.
    explicit ConfigFile(const std::vector<std::wstring>& keys);
    ~ConfigFile() override;

    // A value the reader would not read back as the same single value (a line break in
    // it, or a line too long to read) is logged and not remembered.
    void set(const std::wstring& key, const std::wstring& value);
    static bool readsBackAs(const std::wstring& key, const std::wstring& value);
    // Adds the key with an empty value when absent.
    std::wstring get(const std::wstring& key);

    static FilePath defaultPath();

    const std::map<std::wstring, std::wstring>& getEntries() const { return entries; }

    bool existed = false;

  private:
    std::map<std::wstring, std::wstring> entries;
};
