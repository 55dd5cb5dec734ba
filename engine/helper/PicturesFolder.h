#pragma once

#include <cstddef>
#include <string>

// Where screenshots go: the system's pictures folder (Windows names it; on other desktops
// XDG_PICTURES_DIR from user-dirs.dirs in the settings folder), else the home folder.
// UTF-8 paths.
std::string picturesFolder();

// What is read of user-dirs.dirs at most.
constexpr size_t maxUserDirsBytes = 64 * 1024;

// The pictures folder named by the text of a user-dirs.dirs file, with "$HOME" standing for
// `home`; "" when the file names none, or names the home folder itself (the desktop's way
// of saying the folder is switched off).
std::string picturesFolderFromUserDirs(const std::string& userDirsText, const std::string& home);
