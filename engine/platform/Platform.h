#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// The few operating-system questions the engine asks. Everything above this layer is
// portable; each platform supplies one implementation file, picked in CMakeLists.txt.
// Paths here are UTF-8 narrow strings; FilePath converts at its boundary.
namespace platform {

// The character that separates folders in a path.
char pathSeparator();

// The line break of the player's own text files (settings, key bindings): the one the
// system's text editors write.
const wchar_t* settingsLineBreak();

// The name of the system's own audio interface, as the sound settings name it ("ALSA",
// "CoreAudio", "DirectSound"): what a name the system lacks falls back to.
const wchar_t* defaultAudioApiName();

// The audio interfaces this build can reach through PortAudio, as the sound settings name
// them ("ALSA", "JACK", ...).
std::vector<const wchar_t*> audioApiNames();

// The ending of the program's file name: ".exe" on Windows, nothing elsewhere.
const char* executableFileExtension();

enum class Message { Usage, StartFailure };

// Shows the player a text that must not go unseen: the usage text, or why the game could
// not start. Where a program has a terminal this is standard output (usage) or standard
// error (a failed start); a Windows game has none unless started from a console, so it
// writes to that console if there is one and shows a message box otherwise.
void tellPlayer(const std::string& title, const std::string& text, Message kind);

// The user's profile folder ($HOME on POSIX); empty when the system cannot tell.
std::string homeDir();

// The per-user folder for application settings ($XDG_CONFIG_HOME or ~/.config); empty if unknown.
// A relative $XDG_CONFIG_HOME is ignored, as the XDG rules ask; `ignored` then says so.
std::string appDataDir(std::string* ignored = nullptr);

// The user's pictures folder where the system names one itself (Windows); empty where the
// desktop names it in a file of its own (XDG's user-dirs.dirs, read by picturesFolder()).
std::string picturesDir();

// Full path of the running executable; empty if unknown.
std::string executablePath();

// Folders where the system keeps fonts, most general first. Where the system cannot say
// where it lives (Windows without %SystemDrive%), `missing` names what was missing: the
// caller logs it (this layer has no log).
std::vector<std::string> systemFontDirs(std::string* missing = nullptr);

enum class EntryKind { None, File, Directory };

// What lies at the path. On failure returns None and sets `error` to the system's text.
EntryKind entryKind(const std::string& path, std::string* error = nullptr);

// Creates one folder (its parent must exist). True on success.
bool createDirectory(const std::string& path);

// Names of the entries of a folder (hidden ones included, "." and ".." left out),
// in the order the file system lists them. Empty if the folder cannot be read.
std::vector<std::string> listDirectory(const std::string& path);

// Moves `from` over `to` in one step, so a reader never sees a half-written file, and asks
// the system to keep the move on the disk.
bool replaceFile(const std::string& from, const std::string& to);

// Makes `size` bytes the whole of the existing file at `path`, has the system put them on
// the disk and closes it, checking every step: a full disk can refuse the write, the sync
// or even the close. False, with lastErrorText() telling why, when any step failed.
bool writeFileToDisk(const std::string& path, const char* data, size_t size);

// The steps of writing a file, for tests that show what the game does when one fails.
enum class FileStep { none, write, sync, close, rename };
// Makes the next `step` (of writeFileToDisk or replaceFile) fail as on a full or failing
// disk. Never called by the game.
void failNextFileStep(FileStep step);
// For the platform files: whether `step` is to fail now (once).
bool fileStepFails(FileStep step);

// Creates a new, empty file beside `path` under a name no other file has (the name of
// `path` with a unique ending) and returns its path; empty when none could be made.
std::string createUniqueFileBeside(const std::string& path);

// The number createUniqueFileBeside() puts into its names: this process's id.
unsigned long processId();

// Whether a process with this id is running now. True when the system cannot tell, so that
// nothing of a running program is ever taken for a leftover.
bool processIsRunning(unsigned long id);

enum class NewFile { Created, Taken, Failed };

// Creates `path` as a new, empty file, never opening what is there already (a file, a
// pipe, or a link, even one that points nowhere): Taken then. Failed for other reasons,
// with lastErrorText() telling which.
NewFile createNewFile(const std::string& path);

// Whether `path` is a regular file, found out without blocking: a named pipe or a device
// is refused before anything waits on it. On failure sets `error` to the reason.
bool isRegularFile(const std::string& path, std::string& error);

// Reads a regular file of at most `maxBytes` into `out`; false (with `error` set) for
// anything else, including a larger file, a pipe or a device.
bool readSmallFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

// Where writing to `path` really goes: symbolic links followed, also to a target that
// does not exist yet. `path` itself when it is no link.
std::string resolveLinks(const std::string& path);

// Opens a file as std::fopen does, with a UTF-8 path on every system.
std::FILE* openFile(const std::string& path, const char* mode);

// Deletes a file. True on success.
bool removeFile(const std::string& path);

// Keeps every shared library loaded now (the graphics driver among them) in memory until
// the process ends, even after the code that loaded it lets it go: the leak checker of the
// sanitizer builds then names the driver's leftovers instead of an "unknown module".
void keepLoadedLibrariesResident();

// Asks the memory allocator to keep freed memory for the process's next allocations, large
// ones included, instead of handing it back to the system at once: see PrefaultedBlock.
// Call early, before other threads start. Best effort.
void keepFreedHeapMemory();

// Brings the memory pages holding [start, start + bytes) into the process, ready to be
// written, in one request to the system rather than one fault a page. Their contents stay as
// they are. False where the system cannot. Best effort: a virtual machine may still do part
// of the work at each page's first write.
bool populateMemory(void* start, size_t bytes);

// Lets the calling thread give way to the process's other threads: for background work
// such as decoding pictures ahead, which must not hold up the frames. Best effort.
void lowerThisThreadPriority();

// Runs the program's loop: `turn` again and again until it returns false, then `finish`,
// whose answer is the program's exit code. On a desktop this is a plain loop and returns
// that code. A browser page must get control back between frames (a loop that never
// returned would freeze it), so there the page's frame clock calls each turn, this never
// returns, and the code goes to the page.
int runLoop(std::function<bool()> turn, std::function<int()> finish);

// Whether the program can start threads of its own: not in a browser page, which would
// need to be served with cross-origin isolation for them. Without them the engine does its
// background work (decoding pictures ahead, streaming sound) between the frames.
bool threadsAvailable();

// Lets the loop's thread rest between turns. Not at all in a browser, where the page
// calls the turns at its own pace.
void restBetweenTurns(double seconds);

// Hands a file the game has just made for the player (a screenshot) to where the player
// can take it: nothing to do on a desktop, where it is in the pictures folder; a browser
// offers it as a download.
void offerFileToPlayer(const std::string& path);

// Shows what the debug log has just written where a player can read it when its file is
// out of reach (a browser's console). Nothing on a desktop.
void mirrorLogText(const std::string& utf8);

// The local time of day and date at `when`, safe to call from any thread.
std::tm localTime(std::time_t when);

// The system's description of its last error.
std::string lastErrorText();

} // namespace platform
