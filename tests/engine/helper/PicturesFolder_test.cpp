// Where F12 puts its screenshots.
#include "helper/PicturesFolder.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

struct UserDirsCase {
    const char* name;
    const char* text;
    const char* expected;
};

class UserDirsTest : public ::testing::TestWithParam<UserDirsCase> {};

// The parser gets the text and the home folder as arguments, so no case here touches the disk.
// $HOME is replaced by the second argument: "$HOME/Bilder" becomes /home/ann/Bilder. An empty
// result means that the text names no usable folder.
TEST_P(UserDirsTest, FindsThePicturesFolder) {
    EXPECT_EQ(picturesFolderFromUserDirs(GetParam().text, "/home/ann"), GetParam().expected);
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores. The Absolute case also shows that a trailing slash
// and the carriage return of a CRLF line end are dropped.
INSTANTIATE_TEST_SUITE_P(
    Files, UserDirsTest,
    ::testing::Values(UserDirsCase{"Usual",
                                   "# This file is written by xdg-user-dirs-update\n"
                                   "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
                                   "/home/ann/Pictures"},
                      UserDirsCase{"Translated", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
                      UserDirsCase{"Absolute", "XDG_PICTURES_DIR=\"/data/photos/\"\r\n", "/data/photos"},
                      UserDirsCase{"CommentedOut", "#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
                      // Pointing at the home folder is how the desktop switches a folder off.
                      UserDirsCase{"SwitchedOff", "XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
                      UserDirsCase{"Relative", "XDG_PICTURES_DIR=\"Pictures\"\n", ""},
                      UserDirsCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<UserDirsCase>& info) { return std::string(info.param.name); });

TEST(PicturesFolder, UsesTheFolderWhenItExistsAndTheHomeFolderOtherwise) {
    // HOME must be set, because a std::string cannot be built from a null pointer.
    const std::string home = std::getenv("HOME");
    const std::string config = home + "/.config";
    std::filesystem::create_directories(config);
    testsupport::removeAll(config + "/user-dirs.dirs");
    EXPECT_EQ(picturesFolder(), home);

    testsupport::TempDir dir("PicturesFolderConfig");
    // The text spells out the folder that TempDir has just made, directly under HOME with "tmp-"
    // before its name. A change to how TempDir names or places its folders breaks this
    // expectation.
    testsupport::writeBytes(config + "/user-dirs.dirs",
                            "XDG_PICTURES_DIR=\"$HOME/tmp-PicturesFolderConfig\"\n");
    EXPECT_EQ(picturesFolder(), dir.path());

    testsupport::writeBytes(config + "/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/NotThere\"\n");
    EXPECT_EQ(picturesFolder(), home);
    // The name must be free before the next step: mkfifo fails on an existing path, and so does
    // create_symlink further down.
    testsupport::removeAll(config + "/user-dirs.dirs");

    // A pipe is not waited on, and a link to an endless device is not read to the end:
    // both would freeze the game at F12.
    ASSERT_EQ(mkfifo((config + "/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(picturesFolder(), home);
    testsupport::removeAll(config + "/user-dirs.dirs");
    std::filesystem::create_symlink("/dev/zero", config + "/user-dirs.dirs");
    EXPECT_EQ(picturesFolder(), home);
    testsupport::removeAll(config + "/user-dirs.dirs");
}

} // namespace
