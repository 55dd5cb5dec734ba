#pragma once

#include <string>

namespace platform {

// For the POSIX platform files: after a file was moved into `folder`, makes the move last
// where files last. On a disk that is syncing the folder (PlatformPosix.cpp); in a browser
// page, writing the page's files to the browser's storage (PlatformWeb.cpp).
void keepMoveOnDisk(const std::string& folder);

} // namespace platform
