#pragma once

#include "helper/FilePath.h"
#include "helper/UTF8File.h"

#include <cstdlib>
#include <string>

// The journal font the build copies beside the benchmarks (and to <build>/fonts).
inline std::wstring benchJournalFontPath() {
    for (const FilePath& dir : {FilePath::getExecutableDir(), FilePath::getExecutableDir().getParent()}) {
        FilePath beside = dir.join(L"fonts").join(L"Janitor.ttf");
        if (beside.exists())
            return beside.str();
    }
    std::wstring fromEnv;
    if (const char* build = std::getenv("SALTMARROW_BUILD_DIR"))
        UTF8File::tryCharToWstring(std::string(build) + "/fonts/Janitor.ttf", fromEnv);
    return fromEnv;
}

// 300 characters of journal prose, the length of one page of the journal.
inline const std::wstring& benchJournalPage() {
    static const std::wstring page =
        L"The lioningo wades into the shallows on one pink leg and stands there for hours. "
        L"Its mane dries stiff with salt and it roars at the gulls, who ignore it. I left a "
        L"biscuit on the rocks; it sniffed, turned its back and tucked its head beneath a "
        L"wing. By evening the whole flock was asleep on the sand.";
    return page;
}
