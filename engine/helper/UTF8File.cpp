#include "helper/UTF8File.h"

#include "helper/DebugFile.h"

#include "platform/Platform.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A wide string holds UTF-16 where wchar_t has 16 bits (Windows): a character beyond
// U+FFFF takes a surrogate pair there.
constexpr bool wideIsUtf16 = sizeof(wchar_t) == 2;

void appendWide(std::wstring& out, char32_t c) {
    if (wideIsUtf16 && c > 0xFFFF) {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<wchar_t>(c);
    }
}

// Strict decoder: overlong forms, surrogates and truncated sequences are refused, so a
// damaged file is reported rather than silently turned into different text.
bool decodeUtf8(const unsigned char* s, size_t n, std::wstring& out) {
    out.clear();
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        unsigned char b = s[i];
        char32_t c;
        size_t extra;
        if (b < 0x80) {
            c = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            return false;
        }
        if (i + extra >= n && extra > 0)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char cont = s[i + k];
            if ((cont & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (cont & 0x3F);
        }
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        appendWide(out, c);
        i += extra + 1;
    }
    return true;
}

} // namespace

void UTF8File::wstringToChar(const std::wstring& text, std::string& out, bool quiet) {
    out.clear();
    if (text.empty()) {
        if (!quiet)
            LOG(L"UTF8File: wstringToChar(); string is empty");
        return;
    }
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if (wideIsUtf16 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
        else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        appendUtf8(out, c);
    }
}

bool UTF8File::tryCharToWstring(const std::string& bytes, std::wstring& out) {
    std::wstring decoded;
    if (!decodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), decoded))
        return false;
    out = std::move(decoded);
    return true;
}

void UTF8File::charToWstring(const char* bytes, std::wstring& out) {
    std::wstring decoded;
    if (bytes && decodeUtf8(reinterpret_cast<const unsigned char*>(bytes), std::strlen(bytes), decoded)) {
        out = std::move(decoded);
        return;
    }
    LOG(L"UTF8File::charToWstring(): string is empty.");
}

void UTF8File::setFilePath(const std::wstring& path) {
    if (!filePath.str().empty())
        LOG(L"UTF8File::setFilePath(): filePath is not empty. Are you sure you haven't already started "
            L"writing to a file?");
    filePath = FilePath(path);
}

void UTF8File::checkParentDir() {
    FilePath parent = filePath.getParent();
    if (parent.exists())
        return;
    LOG(L"UTF8File: !filePath.getParent().exists()");
    if (parent.createDirectory())
        LOG(L"UTF8File: Created parent dir: " << parent.str());
    else
        LOG(L"UTF8File: checkParentDir() could not create parent dir: " << parent.str());
}

void UTF8File::initStream(bool forReading) {
    if (failed || opened)
        return;
    opened = true;
    checkParentDir();
    std::string path = filePath.toUtf8();
    if (path.empty()) {
        failed = true;
        LOG(L"UTF8File: initStream(), filePath is empty");
        return;
    }
    if (forReading) {
        std::string why;
        if (!platform::isRegularFile(path, why)) {
            failed = true;
            std::wstring reason;
            tryCharToWstring(why, reason);
            LOG(L"UTF8File: Could not open file: " << filePath.str() << L" (" << reason << L")");
            return;
        }
        stream.open(std::filesystem::u8path(path), std::ios::in | std::ios::binary);
        if (stream) {
            char bom[3] = {};
            stream.read(bom, 3);
            if (!(stream.gcount() == 3 && bom[0] == '\xEF' && bom[1] == '\xBB' && bom[2] == '\xBF')) {
                stream.clear();
                stream.seekg(0);
            }
        }
    } else {
        stream.open(std::filesystem::u8path(path), std::ios::out | std::ios::trunc | std::ios::binary);
        if (stream)
            stream.write("\xEF\xBB\xBF", 3);
    }
    if (!stream) {
        // Marked before logging: the debug log is itself a UTF8File and must not retry.
        failed = true;
        LOG(L"UTF8File: Could not open file: " << filePath.str());
    }
}

void UTF8File::write(const std::wstring& text, bool flush) {
    std::string bytes;
    wstringToChar(text, bytes, false);
    writeBytes(bytes, flush);
}

void UTF8File::writeBytes(const std::string& bytes, bool flush) {
    initStream(false);
    if (failed)
        return;
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (flush)
        stream.flush();
    if (!stream) {
        // Marked before logging, as in initStream(): the debug log may be this file.
        failed = true;
        LOG(L"UTF8File: Could not write to file: " << filePath.str());
    }
}

bool UTF8File::readLine(std::wstring& line) {
    initStream(true);
    // A line that cannot be decoded must not come back holding the previous line's text.
    line.clear();
    reachedEnd = false;
    undecodable = false;
    tooLong = false;
    if (failed || !stream)
        return true;
    std::string bytes;
    bool finished = false;
    for (;;) {
        int c = stream.get();
        if (c == std::char_traits<char>::eof()) {
            finished = true;
            reachedEnd = !stream.bad();
            break;
        }
        if (c == '\n')
            break;
        if (bytes.size() >= maxLineBytes) {
            if (skipOverlong)
                return skipRestOfLine();
            // Nothing this program reads has such lines: the file is damaged, stop here.
            LOG(L"UTF8File: A line of " << filePath.str() << L" is longer than " << maxLineBytes
                                        << L" bytes; reading stops there.");
            return true;
        }
        bytes += static_cast<char>(c);
    }
    // Files edited on Windows end their lines in CR LF; the CR is not part of the text.
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    // A NUL byte would silently cut the text short; report it like any undecodable line.
    undecodable = bytes.find('\0') != std::string::npos || !tryCharToWstring(bytes, line);
    if (undecodable && logUndecodable)
        LOG(L"UTF8File::charToWstring(): string is empty.");
    return finished;
}

bool UTF8File::skipRestOfLine() {
    tooLong = true;
    for (;;) {
        const int c = stream.get();
        if (c == '\n')
            return false;
        if (c == std::char_traits<char>::eof()) {
            reachedEnd = !stream.bad();
            return true;
        }
    }
}

void UTF8File::close() {
    if (stream.is_open())
        stream.close();
    opened = false;
}

bool UTF8File::writeWholeFile(const FilePath& path, const std::wstring& text) {
    // A settings file kept elsewhere and linked here (a dotfiles manager does that) is
    // written where the link points, and the link stays.
    std::wstring resolved;
    if (!tryCharToWstring(platform::resolveLinks(path.toUtf8()), resolved))
        resolved = path.str();
    FilePath target(resolved);
    UTF8File(target.str()).checkParentDir();
    std::string bytes = "\xEF\xBB\xBF";
    if (!text.empty()) {
        std::string encoded;
        wstringToChar(text, encoded, false);
        bytes += encoded;
    }
    std::string error;
    if (replaceWholeFile(target.toUtf8(), bytes.data(), bytes.size(), error))
        return true;
    std::wstring reason;
    if (!tryCharToWstring(error, reason))
        reason = L"(unreadable error text)";
    LOG(L"UTF8File: Could not write " << target.str() << L": " << reason << L"; the file is left as it was.");
    return false;
}

bool UTF8File::replaceWholeFile(const std::string& path, const char* data, size_t size, std::string& error) {
    // A fresh name beside the target, so the rename stays on one file system and no file
    // of the player's is overwritten on the way.
    const std::string temporary = platform::createUniqueFileBeside(path);
    if (temporary.empty()) {
        error = "could not create a temporary file beside it: " + platform::lastErrorText();
        return false;
    }
    // Only a file whose every byte is on the disk takes the old one's place: a full disk or a
    // power cut leaves the old file whole.
    if (platform::writeFileToDisk(temporary, data, size)) {
        if (platform::replaceFile(temporary, path))
            return true;
        error = "could not move the new file into place: " + platform::lastErrorText();
    } else {
        error = platform::lastErrorText();
    }
    platform::removeFile(temporary);
    return false;
}
