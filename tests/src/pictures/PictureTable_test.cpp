// The picture table's mistakes stop the build at the row that holds them (cmake/Pictures.cmake
// reads assets/pictures.txt when the build is configured), instead of surfacing as a compiler
// error in generated code or as a picture the game draws by a name the drawer never learned.

#include "support/ProcessRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Result {
    int exitCode;
    std::string errors;
    std::string names; // the generated pictures/PictureNames.h
};

// Runs the table reader on its own, as a CMake script, over `table`.
Result readTable(const std::string& table) {
    testsupport::TempDir dir("picture-table");
    testsupport::writeBytes(dir.file("pictures.txt"), table);
    testsupport::ProcessRunner cmake(testsupport::ProcessRunner::Program(), "/usr/bin/env",
                                     {"cmake", "-DSALTMARROW_PICTURE_TABLE=" + dir.file("pictures.txt"),
                                      "-DSALTMARROW_GENERATED_DIR=" + dir.file("generated"), "-P",
                                      testsupport::sourceDir() + "/cmake/Pictures.cmake"});
    const int exitCode = cmake.wait(60.0);
    return {exitCode, cmake.errorOutput(),
            testsupport::readBytes(dir.file("generated/pictures/PictureNames.h"))};
}

TEST(PictureTable, AWellFormedTableIsRead) {
    const Result result = readTable("# a comment\n"
                                    "image Lamp 4 4\n"
                                    "\n"
                                    "atlas LampAtlas 8 16\n"
                                    "  sub Wick 0 0 3 3\n"
                                    "  sub Flame 4 0 3 3\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // A name for each picture the drawer can draw, and none for the atlas as a whole.
    for (const char* name : {"Lamp", "Wick", "Flame"}) {
        const std::string constant =
            std::string("inline constexpr PictureName ") + name + "{L\"" + name + "\"};";
        EXPECT_NE(result.names.find(constant), std::string::npos) << constant << " in\n" << result.names;
    }
    EXPECT_EQ(result.names.find("PictureName LampAtlas"), std::string::npos) << result.names;
}

TEST(PictureTable, AMistakeNamesItsRow) {
    struct Case {
        const char* table;
        const char* why;
        const char* row; // the row the message quotes, if any
    };
    const Case cases[] = {
        // The drawer knows pictures and sub-images by name alone.
        {"image Lamp 4 4\natlas LampAtlas 8 8\n  sub Lamp 0 0 3 3\n", "the name Lamp is used twice",
         "sub Lamp 0 0 3 3"},
        {"sub Wick 0 0 3 3\n", "a sub row follows the atlas it belongs to", "sub Wick 0 0 3 3"},
        {"atlas LampAtlas 8 8\nimage Lamp 4 4\n", "the atlas LampAtlas has no sub rows",
         "atlas LampAtlas 8 8"},
        // Fractions of other sides would not give back the pixel rectangle exactly.
        {"atlas LampAtlas 8 12\n  sub Wick 0 0 3 3\n", "an atlas's sides are powers of two",
         "atlas LampAtlas 8 12"},
        {"image Lamp 4\n", "image rows have 4 fields, this one has 3", "image Lamp 4"},
        {"image Lamp 4 4.5\n", "sizes and positions are whole pixels", "image Lamp 4 4.5"},
        {"image Old-Lamp 4 4\n", "a name is letters and digits", "image Old-Lamp 4 4"},
        {"lamp Lamp 4 4\n", "a row starts with image, atlas or sub", "lamp Lamp 4 4"},
        {"# only a comment\n", "names no picture", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const Result result = readTable(c.table);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.errors.find(c.why), std::string::npos) << result.errors;
        if (c.row) {
            EXPECT_NE(result.errors.find(std::string("in the row: ") + c.row), std::string::npos)
                << result.errors;
        }
    }
}

} // namespace
