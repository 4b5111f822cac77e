// File access through POSIX calls.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/cp1252.h"

namespace hlc {

std::string SlashPath(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

std::string ProgramPath(const std::string& base, std::string_view path) {
    std::string p = SlashPath(path);
    if (!p.empty() && p[0] == '/' && !base.empty() && p.rfind(base, 0) == 0) return p;
    while (!p.empty() && p[0] == '/') p.erase(0, 1);
    // the program's names are Windows-1252, the file system's UTF-8
    p = fromCp1252(p);
    if (base.empty()) return p;
    if (base.back() == '/') return base + p;
    return base + "/" + p;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirs(const std::string& path) {
    if (path.empty() || DirExists(path)) return true;
    auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(path.substr(0, slash))) return false;
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool DeleteFileAt(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::optional<Bytes> ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Bytes data;
    std::uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    auto b = ReadWholeFile(path);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

namespace {
bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The temporary beside the target, created by this call itself. What lies under its name
// (a file left by an earlier run, a link) is removed, never written or followed; when
// something stays there (a folder, a link put back meanwhile), the write fails.
int createTemporary(const std::string& tmp) {
    ::unlink(tmp.c_str());
    return ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}
}  // namespace

bool WriteWholeFile(const std::string& path, const void* data, std::size_t size) {
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    int fd = createTemporary(tmp);
    if (fd < 0) return false;
    bool ok = writeAll(fd, static_cast<const std::uint8_t*>(data), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool AppendToFile(const std::string& path, std::string_view s) {
    bool created = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        created = fd >= 0;
    }
    if (fd < 0) return false;
    struct stat st;
    const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    bool ok = writeAll(fd, reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    // a failed append (a full disk) leaves the file as it was: no part line, no empty file
    if (!ok && !created && before >= 0 && ::ftruncate(fd, before) != 0) ok = false;
    ok = (::close(fd) == 0) && ok;
    if (!ok && created) ::unlink(path.c_str());
    return ok;
}

}  // namespace hlc
