#include "FuzzSupport.h"

#include "app/Application.h"
#include "helper/DebugFile.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzzsupport {

const std::string& scratchDir() {
    static const std::string dir = [] {
        std::string path = "/tmp/saltmarrow-fuzz-" + std::to_string(getpid());
        mkdir(path.c_str(), 0700);
        setenv("HOME", path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
        // The engine takes the game's name from the game's settings; the fuzz targets have no game.
        setApplicationName(L"Saltmarrow");
        // The log stays off: what the code under test logs is thrown away, and so is the
        // usage text a "-help 1" line prints.
        DebugFile::instance().endStartUp();
        std::cout.setstate(std::ios::badbit);
        return path;
    }();
    return dir;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = scratchDir() + "/" + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

} // namespace fuzzsupport
