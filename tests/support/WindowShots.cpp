/*
 * Works the game's window from outside through command-line tools: the id gameWindow finds is
 * pasted into the later key and screenshot commands.
 */
#include "support/WindowShots.h"

#include <SDL_image.h>

#include "support/ProcessRunner.h"

#include <cstdio>
#include <cstdlib>

namespace testsupport {

std::string shell(const std::string& command) {
    // Every return closes the pipe, and pclose waits for the command to end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[256] = {};
    // A line over 255 characters comes back cut; no output gives "".
    if (!pipe || !fgets(buffer, sizeof buffer, pipe.get()))
        return {};
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string gameWindow() {
    return shell("xdotool search --name '^Saltmarrow$' 2>/dev/null | head -n 1");
}

void sendKeys(const std::string& window, const std::string& xdotoolArguments) {
    // --sync waits for the focus, so the keys chained behind it don't go elsewhere.
    shell("xdotool windowfocus --sync " + window + " " + xdotoolArguments);
}

Surface screenshot(const std::string& window, const std::string& path) {
    // Without this check a failed import could load an earlier picture left at `path`.
    if (std::system(("import -window " + window + " " + path).c_str()) != 0)
        return Surface(nullptr, SDL_FreeSurface);
    return Surface(IMG_Load(path.c_str()), SDL_FreeSurface);
}

Surface screenshotWhen(const std::string& window, const std::string& path, double seconds,
                       const std::function<bool(SDL_Surface*)>& ready) {
    Surface shot(nullptr, SDL_FreeSurface);
    // Each shot takes a good part of a second on a loaded machine: that is the pace.
    waitFor(seconds, [&] {
        // Assigning frees the previous try's picture.
        shot = screenshot(window, path);
        return shot && ready(shot.get());
    });
    return shot;
}

} // namespace testsupport
