// The UTF-8 reader and converters: valid text comes back byte for byte, invalid text is
// refused, and the line reader never stalls or repeats a line.
#include "FuzzSupport.h"
#include "helper/UTF8File.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring wide;
    if (UTF8File::tryCharToWstring(bytes, wide)) {
        std::string back;
        UTF8File::wstringToChar(wide, back, true);
        if (back != bytes)
            std::abort();
    }
    // Any wide text (four bytes a character) converts to UTF-8 that reads back the same,
    // once the values that are no characters are left out.
    std::wstring chars;
    for (size_t i = 0; i + 4 <= size; i += 4) {
        uint32_t c = static_cast<uint32_t>(data[i]) | static_cast<uint32_t>(data[i + 1]) << 8 |
                     static_cast<uint32_t>(data[i + 2]) << 16 | static_cast<uint32_t>(data[i + 3]) << 24;
        c %= 0x110000;
        if (c != 0 && (c < 0xD800 || c > 0xDFFF))
            chars += static_cast<wchar_t>(c);
    }
    std::string utf8;
    UTF8File::wstringToChar(chars, utf8, true);
    std::wstring again;
    if (!chars.empty() && (!UTF8File::tryCharToWstring(utf8, again) || again != chars))
        std::abort();

    const std::string path = fuzzsupport::writeScratchFile("lines.txt", data, size);
    std::wstring widePath;
    UTF8File::tryCharToWstring(path, widePath);
    UTF8File file(widePath);
    std::wstring line;
    size_t lines = 0;
    while (!file.readLine(line))
        if (++lines > size + 1)
            std::abort();
    return 0;
}
