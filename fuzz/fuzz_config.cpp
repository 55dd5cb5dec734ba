// config.txt as the player may leave it: read through the command line's flags, then every
// value the file keeps must read back as itself.
#include "app/CmdLineParams.h"
#include "app/ConfigFile.h"
#include "FuzzSupport.h"
#include "helper/UTF8File.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

struct Ignore : CmdLineCallback {
    void handle(const std::wstring&, const std::wstring&) override {}
};

// Both parses and the final read-back register the same flags through this one function, so they
// all work with the same set of keys.
void addGameFlags(CmdLineParams& params, Ignore& callback) {
    params.addFlag(L"width", L"--width", L"-w", true, L"-1", &callback);
    params.addFlag(L"height", L"--height", L"-h", true, L"-1", &callback);
    params.addFlag(L"window", L"--window", L"-win", false, L"", &callback);
    params.addFlag(L"audioAPI", L"--audio-api", L"-a", true, L"SDL", &callback);
    params.addFlag(L"debug", L"--debug", L"-debug", false, L"", &callback);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once per process. The folders go from the outside in because mkdir creates a single
    // level, and they must exist before the first write: writeScratchFile skips the writing
    // without a word when fopen fails.
    static const std::string folder = [] {
        const std::string config = fuzzsupport::scratchDir() + "/.config";
        mkdir(config.c_str(), 0700);
        mkdir((config + "/Saltmarrow").c_str(), 0700);
        return config + "/Saltmarrow";
    }();
    fuzzsupport::writeScratchFile(".config/Saltmarrow/config.txt", data, size);
    {
        Ignore callback;
        std::vector<std::wstring> none;
        CmdLineParams params(none);
        addGameFlags(params, callback);
        params.parse();
    }

    // The same bytes as one value given on the command line of a first run.
    std::wstring value;
    // Bytes that are not valid UTF-8, an empty value and one with a NUL inside end the run here,
    // since the read-back below is only defined for a real value.
    if (!UTF8File::tryCharToWstring(std::string(reinterpret_cast<const char*>(data), size), value) ||
        value.empty() || value.find(L'\0') != std::wstring::npos)
        return 0;
    // The file written above has to go first, or its own lines could decide what is read back for
    // -w.
    std::remove((folder + "/config.txt").c_str());
    {
        Ignore callback;
        std::vector<std::wstring> words = {L"-w", value};
        CmdLineParams params(words);
        addGameFlags(params, callback);
        params.parse();
    }
    // This params is not parsed; it only supplies the keys, so the flags must be added before
    // configKeys() is called.
    Ignore callback;
    std::vector<std::wstring> none;
    CmdLineParams params(none);
    addGameFlags(params, callback);
    ConfigFile config(params.configKeys());
    const std::wstring stored = config.get(L"-w");
    const bool keepable = ConfigFile::readsBackAs(L"-w", value);
    // A keepable value must come back whole, any other must leave nothing behind. If "640" is
    // keepable, a stored "64" or an empty string aborts; if it is not, anything stored does.
    if (keepable ? stored != value : !stored.empty())
        std::abort();
    return 0;
}
