#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Runs the real game executable as a child process, for end-to-end tests.
class ProcessRunner {
  public:
    // `env` entries ("NAME=value") are added to (or replace in) the test's environment.
    ProcessRunner(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
    // Another program (by full path) than the game: an X server, a window manager.
    struct Program {};
    ProcessRunner(Program, const std::string& path, const std::vector<std::string>& args,
                  const std::vector<std::string>& env = {});
    ~ProcessRunner();

    // Waits up to `seconds` for the process to end; returns its exit code, or -1 on timeout
    // (the process is then killed), or 128 + signal if it died of one.
    int wait(double seconds);
    void signal(int sig);
    bool running();
    // Everything the process wrote to standard output so far (after wait: all of it).
    std::string output();
    int processId() const { return pid; }
    // The same for standard error.
    std::string errorOutput();

  private:
    int pid = -1;
    int status = -1;
    bool finished = false;
    std::string outputPath;
};

// The built game executable.
std::string gameExecutable();

// Polls `predicate` every 50 ms for up to `seconds`.
bool waitFor(double seconds, const std::function<bool()>& predicate);

} // namespace testsupport
