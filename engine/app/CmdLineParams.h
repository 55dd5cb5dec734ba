#pragma once

#include <string>
#include <vector>

// Receives a registered flag's name and value ("" for flags without one).
class CmdLineCallback {
  public:
    virtual ~CmdLineCallback() = default;
    virtual void handle(const std::wstring& name, const std::wstring& value) = 0;
    // Asked right after handle(): whether config.txt may remember the value just handled. A
    // value the callback could not use as given (a window larger than any screen) is not
    // remembered; a first run's file then keeps the flag's default.
    virtual bool remembers(const std::wstring& name, const std::wstring& value) {
        (void)name;
        (void)value;
        return true;
    }
};

// Matches the command-line words against registered flags, calls their callbacks and
// merges the result with config.txt: the command line wins, config.txt fills in the
// value-taking flags it lacks, and flags without a value come from config.txt only
// when the command line is empty. A first run records its flags in config.txt. Asking for
// help is a question, not a setting: it is never remembered.
class CmdLineParams : public CmdLineCallback {
  public:
    struct Flag {
        std::wstring name;
        std::wstring longForm;
        std::wstring shortForm; // also the flag's key in config.txt
        bool takesValue = false;
        std::wstring defaultValue;
        CmdLineCallback* callback = nullptr;
        // False for a one-off question such as "help": it counts only on the command line it
        // was given on, config.txt keeps its default, and a value found there is ignored.
        bool remembered = true;
    };

    explicit CmdLineParams(const std::vector<std::wstring>& words);

    // An empty default is stored as "0".
    void addFlag(const std::wstring& name, const std::wstring& longForm, const std::wstring& shortForm,
                 bool takesValue, const std::wstring& defaultValue, CmdLineCallback* callback,
                 bool remembered = true);
    void parse();

    // Shows the usage text for "help" where the player can read it (the terminal; on Windows
    // the console the game was started from, or a message box).
    void handle(const std::wstring& name, const std::wstring& value) override;

    // The flags' short forms: the keys config.txt keeps them under.
    std::vector<std::wstring> configKeys() const;
    const std::vector<std::wstring>& getArgs() const { return args; }

    std::wstring usageText() const;

  private:
    std::vector<std::wstring> args;
    std::vector<Flag> flags;
};
