// Command line, executable path and working folder through POSIX.
#include "platform/process.h"

#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <sstream>
#include <thread>

// Keeps the process's argument list and starts other programs with argument vectors.
// SetCommandLine() fills one shared list that ParamCount(), ParamStr() and ExecutablePath() read,
// so it has to run before they can report real arguments. OpenWebAddress() passes its text through
// IsWebAddress() first, then gives the command to the installed hook or, without one, to
// spawnFromPath().
extern char** environ;

namespace hlc {

namespace {
std::vector<std::string>& args() {
    static std::vector<std::string> a;
    return a;
}

SpawnHook& spawnHook() {
    static SpawnHook h;
    return h;
}

// Starts argv[0] from the PATH; a thread of its own waits for it, so no zombie is left.
bool spawnFromPath(const std::vector<std::string>& a) {
    if (a.empty()) return false;
    // The spawn call wants mutable char pointers, so argv points into this copy, which must stay
    // unchanged until the call returns.
    std::vector<std::string> copy = a;
    std::vector<char*> argv;
    for (std::string& s : copy) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// The prefix must be lower case, because only the characters of s are lowered before comparing.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != 0; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> a;
    for (int i = 0; i < argc; ++i) a.emplace_back(argv[i] ? argv[i] : "");
    args() = std::move(a);
}

void SetCommandLine(const std::vector<std::string>& a) { args() = a; }

int ParamCount() { return args().empty() ? 0 : int(args().size()) - 1; }

std::string ParamStr(int i) {
    // Index 0 still gets an answer before SetCommandLine() has run, taken from the running
    // executable.
    if (i == 0) return args().empty() ? ExecutablePath() : args()[0];
    if (i < 0 || i >= int(args().size())) return "";
    return args()[std::size_t(i)];
}

std::string ExecutablePath() {
    char buf[PATH_MAX];
    // readlink() adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, std::size_t(n));
    return args().empty() ? "" : args()[0];
}

std::string FileNameOf(const std::string& path) {
    auto p = path.find_last_of("\\/:");
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string CurrentDir() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

bool RelaunchSelf(const std::string& params) {
    std::vector<std::string> a{ExecutablePath()};
    std::istringstream in(params);
    for (std::string p; in >> p;) a.push_back(p);
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid;
    return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
}

bool IsWebAddress(const std::string& url) {
    std::size_t host = 0;
    if (startsWithNoCase(url, "https://"))
        host = 8;
    else if (startsWithNoCase(url, "http://"))
        host = 7;
    else
        return false;
    if (url.size() <= host || url[host] == '/') return false;
    // Without the cast, bytes above 127 could be negative as char and be refused as control
    // characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127) return false;
    return true;
}

bool OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    const std::vector<std::string> argv{"xdg-open", url};
    return spawnHook() ? spawnHook()(argv) : spawnFromPath(argv);
}

void SetSpawnHook(SpawnHook hook) { spawnHook() = std::move(hook); }

}  // namespace hlc
