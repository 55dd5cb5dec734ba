#pragma once

#include <ctime>
#include <string>

class Drawer;

// "Saltmarrow-2026-12-15-18-04-09.png" for the given local time.
std::string screenshotFileName(std::time_t when);

// Saves the frame the drawer has just drawn (before the buffers are swapped) as a PNG in
// `folder`, under a name that does not overwrite an earlier screenshot. Answers the file's
// path, or "" with `error` set.
std::string saveScreenshot(Drawer& drawer, const std::string& folder, std::string& error);
