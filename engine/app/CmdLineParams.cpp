/*
 * Keeps a list of registered flags and, in parse(), looks each one up among the command-line words
 * and then in config.txt, reporting what it finds through the flag's callback. Flags must be added
 * before parse(), which takes the config keys from them and visits them in order of registration.
 * The ConfigFile lives only as long as parse(), so a first run's file is written as that method
 * returns.
 */
#include "app/CmdLineParams.h"

#include "app/Application.h"
#include "app/ConfigFile.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"

#include <algorithm>

CmdLineParams::CmdLineParams(const std::vector<std::wstring>& words) : args(words) {
    // The flag list keeps a pointer to this very object, so a copy's "help" flag would still call
    // the original.
    addFlag(L"help", L"--help", L"-help", false, L"", this, false);
}

void CmdLineParams::addFlag(const std::wstring& name, const std::wstring& longForm,
                            const std::wstring& shortForm, bool takesValue, const std::wstring& defaultValue,
                            CmdLineCallback* callback, bool remembered) {
    // ConfigFile leaves empty values out when it writes, so "0" makes sure the flag gets a line in
    // the file.
    flags.push_back({name, longForm, shortForm, takesValue, defaultValue.empty() ? L"0" : defaultValue,
                     callback, remembered});
}

std::wstring CmdLineParams::usageText() const {
    // The program's own file name and the audio interfaces this build has: a Linux player
    // types "Saltmarrow", not "Saltmarrow.exe", and has no DirectSound.
    std::wstring extension, apis = L"SDL";
    UTF8File::charToWstring(platform::executableFileExtension(), extension);
    for (const wchar_t* api : platform::audioApiNames())
        apis += std::wstring(L", ") + api;
    std::wstring text = L"\n" + applicationName() + L"\n\nUsage:\n" + applicationName() + extension;
    for (const Flag& flag : flags)
        text += L" " + flag.shortForm + (flag.takesValue ? L" [val]" : L"");
    text +=
        L"\n\nFlags:\n"
        L"--width [val] | -w [val]:\tSet the width of the window.\n"
        L"--height [val] | -h [val]:\tSet the height of the window.\n"
        L"--window | -win:\t\tSets whether to start the game in a window rather than fullscreen.\n"
        L"--mute | -m:\t\tSwitches off the sound output.\n"
        L"--drawer [name] | -d [name]:\t\tSets the renderer to use. Can be GLESDrawer (newer, more "
        L"efficient) or GLImmediateDrawer (older, more compatible).\n"
        L"--audio-api [name] | -a [name]:\t\tSets the audio API to use.  Can be " +
        apis +
        L".\n"
        L"--debug | -debug:\t\t\t\tOutput debug info to <home dir>/VexleyDebugFile<some long number>.txt.\n"
        L"--help | -help:\t\t\t\tDisplay this help.\n";
    return text;
}

void CmdLineParams::handle(const std::wstring& name, const std::wstring& value) {
    (void)value;
    if (name != L"help")
        return;
    std::string bytes, title;
    UTF8File::wstringToChar(usageText(), bytes, true);
    UTF8File::wstringToChar(applicationName(), title, true);
    platform::tellPlayer(title, bytes, platform::Message::Usage);
}

std::vector<std::wstring> CmdLineParams::configKeys() const {
    std::vector<std::wstring> keys;
    for (const Flag& flag : flags)
        keys.push_back(flag.shortForm);
    return keys;
}

void CmdLineParams::parse() {
    // The file's path contains applicationName(), so the name must be set before this point.
    ConfigFile config(configKeys());
    for (const Flag& flag : flags) {
        // The first word equal to either form wins: "-w 800 -w 640" gives 800.
        auto word = std::find_if(args.begin(), args.end(), [&](const std::wstring& w) {
            return w == flag.longForm || w == flag.shortForm;
        });
        if (word != args.end()) {
            std::wstring value;
            // When the flag is the last word, the callback gets an empty value.
            if (flag.takesValue && word + 1 != args.end())
                value = *(word + 1);
            bool remember = flag.remembered;
            if (flag.callback) {
                flag.callback->handle(flag.name, value);
                remember = remember && flag.callback->remembers(flag.name, value);
            }
            // For example, "-w 800" stores 800 under "-w" and a plain "-m" stores 1, while a value
            // the callback declines leaves the default. In a later run these entries change
            // nothing on disk, as the existing file is kept.
            config.set(flag.shortForm, !remember ? flag.defaultValue : flag.takesValue ? value : L"1");
        } else if (!config.existed || !flag.remembered) {
            // A flag that is not remembered keeps its default in a first run's file, and an
            // old line of its own there (earlier versions wrote "-help 1") does nothing.
            config.set(flag.shortForm, flag.defaultValue);
        } else if (flag.takesValue) {
            // Unlike the valueless flags below, "0" is handed on here, so a callback must cope
            // with a stored default of "0" coming back.
            std::wstring value = config.get(flag.shortForm);
            if (!value.empty() && flag.callback)
                flag.callback->handle(flag.name, value);
        } else if (args.empty()) {
            // "0" means off and other text means on. ConfigFile reads a line without a space as
            // both key and value, so a bare "-m" line also switches the flag on.
            std::wstring value = config.get(flag.shortForm);
            if (!value.empty() && value != L"0" && flag.callback)
                flag.callback->handle(flag.name, L"");
        }
    }
}
