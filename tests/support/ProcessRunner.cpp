/*
 * Starts a program with fork and execve, sends its two output streams to files, and follows it by
 * polling until it ends. The exit status can be collected from the system just once, so running()
 * stores it and sets a finished flag that wait(), signal() and the destructor rely on. Output is
 * read back from the files, which the destructor deletes, so it must be fetched while the runner
 * exists.
 */
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

std::string gameExecutable() {
    const char* dir = std::getenv("SALTMARROW_BUILD_DIR");
    return std::string(dir ? dir : ".") + "/Saltmarrow";
}

bool waitFor(double seconds, const std::function<bool()>& predicate) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (predicate())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look after the deadline, so a condition met during the final sleep still counts,
    // and even zero seconds gives one check.
    return predicate();
}

ProcessRunner::ProcessRunner(const std::vector<std::string>& args, const std::vector<std::string>& env)
    : ProcessRunner(Program(), gameExecutable(), args, env) {}

ProcessRunner::ProcessRunner(Program, const std::string& path, const std::vector<std::string>& args,
                             const std::vector<std::string>& env) {
    static int counter = 0;
    const char* home = std::getenv("HOME");
    // The process id separates test processes running at once, the counter separates runners
    // within one.
    outputPath = std::string(home ? home : "/tmp") + "/process-" + std::to_string(getpid()) + "-" +
                 std::to_string(counter++) + ".out";
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        // Names are compared with their '=' included, so an extra "HOME=/x" replaces "HOME=..."
        // but leaves "HOMEPATH=..." alone.
        for (const std::string& extra : env)
            replaced |= entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
        if (!replaced)
            environment.push_back(entry);
    }
    for (const std::string& extra : env)
        if (extra.back() != '=') // "NAME=" removes the variable
            environment.push_back(extra);

    pid = fork();
    if (pid == 0) {
        int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        int err = open((outputPath + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        std::vector<char*> argv;
        std::string exe = path;
        argv.push_back(exe.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        execve(exe.c_str(), argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, and wait() then returns 127.
        _exit(127);
    }
}

ProcessRunner::~ProcessRunner() {
    if (running()) {
        kill(pid, SIGKILL);
        wait(5);
    }
    std::remove(outputPath.c_str());
    std::remove((outputPath + ".err").c_str());
}

bool ProcessRunner::running() {
    // Once collected, the id may be reused by the system, so it is not asked about again. A failed
    // fork leaves -1, which kill() would take as every process it may signal.
    if (finished || pid <= 0)
        return false;
    int result = waitpid(pid, &status, WNOHANG);
    if (result == pid)
        finished = true;
    return !finished;
}

// The polling itself collects the status through running(). On timeout SIGKILL cannot be ignored,
// so the blocking waitpid returns soon. A child that died of signal 9 gives 128 + 9 = 137.
int ProcessRunner::wait(double seconds) {
    if (!waitFor(seconds, [this] { return !running(); })) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        finished = true;
        return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

void ProcessRunner::signal(int sig) {
    if (running())
        kill(pid, sig);
}

std::string ProcessRunner::output() {
    return readBytes(outputPath);
}

std::string ProcessRunner::errorOutput() {
    return readBytes(outputPath + ".err");
}

} // namespace testsupport
