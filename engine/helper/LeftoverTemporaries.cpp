/*
 * Clears away temporaries by going through the folder of the resolved target and taking each
 * entry's process id from its name. An entry goes only if the name fits exactly, its process is
 * neither this one nor running, and it is a plain file. The answer holds just the files whose
 * removal succeeded.
 */
#include "helper/LeftoverTemporaries.h"

#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The process id in "<name>.tmp-<process>-<n>", or false when `entry` is not such a name.
bool temporaryOf(const std::string& entry, const std::string& name, unsigned long& process) {
    const std::string prefix = name + ".tmp-";
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string rest = entry.substr(prefix.size());
    const size_t dash = rest.find('-');
    // Digits only, since strtoull would also accept a sign or leading blanks. Ten of them hold the
    // largest 32-bit id, 4294967295, and cannot overflow the 64-bit result.
    auto digits = [](const std::string& text) {
        if (text.empty() || text.size() > 10)
            return false;
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    // For "config.txt.tmp-412-3" the rest is "412-3", giving process 412. A rest of "412-3-1" is
    // refused, as "3-1" is not all digits.
    if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return false;
    const unsigned long long id = std::strtoull(rest.substr(0, dash).c_str(), nullptr, 10);
    if (id > std::numeric_limits<unsigned long>::max())
        return false;
    process = static_cast<unsigned long>(id);
    return true;
}

} // namespace

std::vector<FilePath> removeLeftoverTemporaries(const FilePath& file) {
    std::vector<FilePath> removed;
    // The temporaries lie beside the file the writer really writes: a link's target.
    const std::string target = platform::resolveLinks(file.toUtf8());
    const size_t cut = target.rfind(platform::pathSeparator());
    if (target.empty() || cut == std::string::npos)
        return removed;
    const std::string folder = target.substr(0, cut), name = target.substr(cut + 1);
    for (const std::string& entry : platform::listDirectory(folder)) {
        unsigned long process = 0;
        // The name is tested first because `process` is set only on a match. This run's own
        // temporaries stay, as one may be in the middle of being written.
        if (!temporaryOf(entry, name, process) || process == platform::processId() ||
            platform::processIsRunning(process))
            continue;
        const std::string path = folder + platform::pathSeparator() + entry;
        // The wide form serves the log and the answer; the file itself is reached by its original
        // bytes.
        std::wstring wide;
        UTF8File::tryCharToWstring(path, wide);
        if (platform::entryKind(path) == platform::EntryKind::File && platform::removeFile(path)) {
            LOG(L"UTF8File: Removed " << wide << L", left by a run that ended while writing it.");
            removed.emplace_back(wide);
        }
    }
    return removed;
}
