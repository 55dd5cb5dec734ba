#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// A folder of this process's own under /tmp, made on first use, which also serves as the
// home and settings folder so that nothing of the user's is read or written.
const std::string& scratchDir();

// Writes `size` bytes to `name` in the scratch folder and returns its path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);

} // namespace fuzzsupport
