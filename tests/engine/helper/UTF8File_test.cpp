/*
 * Checks UTF8File from both sides: line by line reading and writing, whole-file replacement, and
 * the conversions between wide text and UTF-8. Most tests put raw bytes into a TempDir and read
 * them back through the class, or write through the class and compare raw bytes, so an error in
 * one direction cannot hide one in the other. The failure tests arm a fault in the platform layer,
 * then look at the old file, the folder and the debug log.
 */
#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {
// readLine returns true when reading is over, and the text it hands out with that result is not
// collected here. A file holding "a\nb" therefore gives only "a"; tests that care about an
// unterminated last line call readLine themselves.
std::vector<std::wstring> readAll(const std::string& path) {
    std::wstring wide;
    UTF8File::tryCharToWstring(path, wide);
    UTF8File file(wide);
    std::vector<std::wstring> lines;
    std::wstring line;
    while (!file.readLine(line))
        lines.push_back(line);
    return lines;
}

std::wstring widen(const std::string& s) {
    std::wstring w;
    UTF8File::tryCharToWstring(s, w);
    return w;
}
} // namespace

TEST(UTF8File, WritesByteOrderMarkAndUtf8) {
    TempDir dir("write");
    {
        UTF8File file(widen(dir.file("out.txt")));
        file.write(L"caf\u00e9 \u0175\n", false);
        file.write(L"\U0001F30A\n", true);
    }
    // The mark comes once, before the first write, not before each. The literal is split after it
    // because a hex escape takes in every hex digit that follows, and the c, a and f of "caf" are
    // such digits.
    EXPECT_EQ(readBytes(dir.file("out.txt")), "\xEF\xBB\xBF"
                                              "caf\xC3\xA9 \xC5\xB5\n\xF0\x9F\x8C\x8A\n");
}

TEST(UTF8File, ReadsLinesWithOrWithoutByteOrderMarkAndLineEnds) {
    TempDir dir("read");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"bom", "\xEF\xBB\xBF"
                "-w 800\n-h 600\n"},
        {"plain", "-w 800\n-h 600\n"},
        {"crlf", "\xEF\xBB\xBF"
                 "-w 800\r\n-h 600\r\n"},
    };
    for (const Case& c : cases) {
        writeBytes(dir.file(c.name), c.bytes);
        EXPECT_EQ(readAll(dir.file(c.name)), (std::vector<std::wstring>{L"-w 800", L"-h 600"})) << c.name;
    }
    // The last line without a line break comes with the end of the file, marked as such.
    writeBytes(dir.file("unterminated"), "a\nb");
    EXPECT_EQ(readAll(dir.file("unterminated")), std::vector<std::wstring>{L"a"});
    UTF8File last(widen(dir.file("unterminated")));
    std::wstring line;
    EXPECT_FALSE(last.readLine(line));
    EXPECT_TRUE(last.readLine(line));
    EXPECT_EQ(line, L"b");
    EXPECT_TRUE(last.endedAtEndOfFile());
    writeBytes(dir.file("empty"), "");
    EXPECT_TRUE(readAll(dir.file("empty")).empty());
}

TEST(UTF8File, DamagedFilesNeitherStallNorRepeatLines) {
    TempDir dir("damaged");
    // A 20000-byte line ends the reading; what came before it is kept.
    writeBytes(dir.file("long"), "first\n" + std::string(20000, 'x') + "\nafter\n");
    EXPECT_EQ(readAll(dir.file("long")), std::vector<std::wstring>{L"first"});
    UTF8File longFile(widen(dir.file("long")));
    std::wstring line;
    // The loop ends at the overlong line, where readLine returns true with an empty line. Since
    // that result alone looks like a normal end, endedAtEndOfFile() is what tells the two apart.
    while (!longFile.readLine(line)) {
    }
    EXPECT_EQ(line, L"");
    EXPECT_FALSE(longFile.endedAtEndOfFile());

    // An undecodable line reads as empty instead of repeating the line before it.
    writeBytes(dir.file("invalid"), "good\n\xC3\x28 bad\nnul\0here\nlast\n");
    // The length 9 is given because a string built from a plain literal would stop at the zero
    // byte after "nul". The second line is invalid because \xC3 announces a continuation byte and
    // \x28 is not one. Both bad lines read as empty, and the good line after them still arrives.
    std::string bytes = "good\n\xC3\x28 bad\n" + std::string("nul\0here\n", 9) + "last\n";
    writeBytes(dir.file("invalid"), bytes);
    EXPECT_EQ(readAll(dir.file("invalid")), (std::vector<std::wstring>{L"good", L"", L"", L"last"}));
}

TEST(UTF8File, MissingFolderIsCreatedOneLevelOnly) {
    TempDir dir("parent");
    {
        UTF8File file(widen(dir.file("new/out.txt")));
        file.write(L"x", true);
        EXPECT_FALSE(file.hasFailed());
    }
    EXPECT_EQ(readBytes(dir.file("new/out.txt")), "\xEF\xBB\xBFx");

    // Two folders are missing here, a and a/b, and only one level is created, so the file cannot
    // be opened and hasFailed() reports it.
    UTF8File deep(widen(dir.file("a/b/out.txt")));
    deep.write(L"x", true);
    EXPECT_TRUE(deep.hasFailed());

    // A file that cannot be opened finishes reading at once.
    UTF8File missing(widen(dir.file("nothing.txt")));
    // Filled beforehand, so that the check below proves readLine empties the line even when there
    // is no file.
    std::wstring line = L"stale";
    EXPECT_TRUE(missing.readLine(line));
    EXPECT_EQ(line, L"");
}

TEST(UTF8File, WholeFileWriteReplacesAtomically) {
    TempDir dir("whole");
    FilePath target = dir.filePath().join(L"config.txt");
    ASSERT_TRUE(UTF8File::writeWholeFile(target, L"-w 800\n"));
    EXPECT_EQ(readBytes(dir.file("config.txt")), "\xEF\xBB\xBF-w 800\n");
    EXPECT_FALSE(FilePath(target.str() + L".tmp").exists());
    EXPECT_FALSE(UTF8File::writeWholeFile(dir.filePath().join(L"a").join(L"b").join(L"c.txt"), L"x"));
}

// The player's own files beside the settings are never touched on the way.
TEST(UTF8File, WholeFileWriteSparesThePlayersFiles) {
    TempDir dir("whole-spare");
    // Each file holds its own name, so a mix-up between the two would show as well as an
    // overwrite.
    for (const char* name : {"config.txt.tmp", "keyconfig.txt.tmp"})
        writeBytes(dir.file(name), std::string("the player's own ") + name);
    ASSERT_TRUE(UTF8File::writeWholeFile(dir.filePath().join(L"config.txt"), L"-w 800\n"));
    ASSERT_TRUE(UTF8File::writeWholeFile(dir.filePath().join(L"keyconfig.txt"), L"Escape q\n"));
    EXPECT_EQ(readBytes(dir.file("config.txt.tmp")), "the player's own config.txt.tmp");
    EXPECT_EQ(readBytes(dir.file("keyconfig.txt.tmp")), "the player's own keyconfig.txt.tmp");
    EXPECT_EQ(readBytes(dir.file("keyconfig.txt")), "\xEF\xBB\xBF"
                                                    "Escape q\n");
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        entries += entry.path().filename().string().find(".tmp-") == std::string::npos;
    EXPECT_EQ(entries, 4u) << "no temporary file is left behind";
}

// A disk that fills up (or fails) at any step of the write: the game hears it, and the old
// settings file stays whole, with no temporary file left beside it.
TEST(UTF8File, WholeFileWriteThatFailsAtAnyStepKeepsTheOldFileWhole) {
    DebugFile::instance().setActive(true);
    // The reason is the system's own text (it differs between systems), after what failed.
    struct Case {
        platform::FileStep step;
        const char* why;
    };
    // For the first three steps only the system's text gives the reason, so nothing fixed is
    // expected; a failed rename puts its own words before that text.
    const Case cases[] = {{platform::FileStep::write, ""},
                          {platform::FileStep::sync, ""},
                          {platform::FileStep::close, ""},
                          {platform::FileStep::rename, "could not move the new file into place: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        TempDir dir("whole-fails");
        const std::string old = "\xEF\xBB\xBF-w 800\n-h 600\n";
        writeBytes(dir.file("config.txt"), old);
        // Armed right before the call under test. It fails one step once, which is why the write
        // at the end of the loop succeeds without any reset.
        platform::failNextFileStep(c.step);
        EXPECT_FALSE(UTF8File::writeWholeFile(dir.filePath().join(L"config.txt"), L"-w 1024\n-h 768\n"));
        EXPECT_EQ(readBytes(dir.file("config.txt")), old);
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            entries += entry.path().filename().string() != "config.txt";
        EXPECT_EQ(entries, 0u) << "no temporary file is left behind";
        const std::string log = testsupport::newestDebugLog();
        // The log grows over all four cases, so the search runs from the end to find the message
        // of this one.
        const size_t line = log.rfind("config.txt: " + std::string(c.why));
        ASSERT_NE(line, std::string::npos);
        const size_t end = log.find('\n', line);
        EXPECT_NE(log.substr(line, end - line).find("; the file is left as it was."), std::string::npos);
        // The fixed parts alone make 41 characters, or 81 with the 40 of the rename text. A line
        // of just that length would carry no reason, so it must be longer.
        EXPECT_GT(end - line,
                  std::string("config.txt: ; the file is left as it was.").size() + std::strlen(c.why))
            << "the reason is given";
        // The next write goes through.
        EXPECT_TRUE(UTF8File::writeWholeFile(dir.filePath().join(L"config.txt"), L"-w 1024\n"));
        EXPECT_EQ(readBytes(dir.file("config.txt")), "\xEF\xBB\xBF-w 1024\n");
    }
}

TEST(UTF8File, ConversionsRoundTripAndRejectInvalidUtf8) {
    std::wstring text = L"Ilvane \u00e9crit \u0175 \U0001F319";
    std::string bytes;
    UTF8File::wstringToChar(text, bytes, true);
    std::wstring back;
    UTF8File::charToWstring(bytes.c_str(), back);
    EXPECT_EQ(back, text);

    // In turn: an overlong form of "/", an encoded surrogate, a three-byte sequence cut short, a
    // byte that UTF-8 does not use, and U+110000, one past the last code point.
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xFF", "\xF4\x90\x80\x80"}) {
        // Bad input must leave the output as it was, unlike readLine, which hands out an empty
        // line for text it cannot decode.
        std::wstring out = L"unchanged";
        UTF8File::charToWstring(bad, out);
        EXPECT_EQ(out, L"unchanged");
    }
}
