// Preloaded into a test program, this library makes the disk misbehave for the files in the
// folders marked for it, and records what is done to a recorded folder (failing_disk.h);
// every other call goes through unchanged. The markers are fixed when it is built: nothing
// is read from the environment during a call, since Qt's own threads write and close files
// all the time.

#include "tests/support/failing_disk.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

using korva::test::DiskFault;

template <class Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// The path of the file or folder open on `fd` into `path`; false for a pipe, a socket and
// the like. A file not yet named, or no longer, reads as "<folder>/#123 (deleted)", "<folder>/
// name (deleted)": still inside its folder. Leaves errno as it was.
bool pathOf(int fd, char (&path)[4096]) {
    if (fd < 0) return false;
    const int saved = errno;
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    errno = saved;
    if (length <= 0 || path[0] != '/') return false;
    path[length] = '\0';
    return true;
}

// Cuts `path` to the folder it lies in, and the folders above.
bool toFolder(char* path) {
    char* name = std::strrchr(path, '/');
    if (!name) return false;
    *name = '\0';
    return true;
}

bool holds(const char* folder, DiskFault fault) {
    return std::strstr(folder, korva::test::marker(fault)) != nullptr;
}

// Whether the file open on `fd` lies inside a folder marked for `fault`.
bool failsWith(int fd, DiskFault fault) {
    char path[4096];
    return pathOf(fd, path) && toFolder(path) && holds(path, fault);
}

int failed(int error) {
    errno = error;
    return -1;
}

// The record of the recorded folders.
char record[korva::test::kFolderRecordCapacity];
std::atomic<std::size_t> recorded{0};

void note(char event) {
    const std::size_t at = recorded.fetch_add(1);
    if (at + 1 < sizeof record) record[at] = event;
}

// Whether `fd` is open on a recorded folder itself. Leaves errno as it was.
bool isRecordedFolder(int fd) {
    const int saved = errno;
    struct stat info {};
    const bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    errno = saved;
    char path[4096];
    return folder && pathOf(fd, path) &&
           std::strstr(path, korva::test::kRecordedFolderMarker) != nullptr;
}

// Whether `name`, taken as the path calls ending in "at" take, lies in a recorded folder.
// Leaves errno as it was.
bool liesInRecordedFolder(int folder, const char* name) {
    if (!name) return false;
    char path[4096];
    if (name[0] != '/') {
        const int saved = errno;
        const bool found =
            folder == AT_FDCWD ? getcwd(path, sizeof path) != nullptr : pathOf(folder, path);
        errno = saved;
        if (!found || std::strlen(path) + 1 + std::strlen(name) >= sizeof path) return false;
        std::strcat(path, "/");
        std::strcat(path, name);
    } else if (std::strlen(name) < sizeof path) {
        std::strcpy(path, name);
    } else {
        return false;
    }
    return toFolder(path) && std::strstr(path, korva::test::kRecordedFolderMarker) != nullptr;
}

// A call that made the name `name` in `folder` ("at" calls' form) and returned `result`.
int named(int result, int folder, const char* name) {
    if (result == 0 && liesInRecordedFolder(folder, name)) note('n');
    return result;
}

int synced(int result, int fd) {
    if (result == 0 && isRecordedFolder(fd)) note('s');
    return result;
}

// Each write in a folder whose writes are interrupted fails with EINTR before it goes
// through: every other call there is interrupted.
std::atomic<unsigned> interruptible{0};

// Runs `write(bytes)` for a write of `size` bytes to `fd`, with no more bytes than the disk
// takes at once, unless it is interrupted first.
template <class Write>
ssize_t writing(int fd, std::size_t size, Write write) {
    char path[4096];
    if (pathOf(fd, path) && toFolder(path)) {
        if (holds(path, DiskFault::WritesAreInterrupted) && interruptible.fetch_add(1) % 2 == 0) {
            return failed(EINTR);
        }
        if (holds(path, DiskFault::WritesComeShort) && size > korva::test::kShortWriteBytes) {
            size = korva::test::kShortWriteBytes;
        }
    }
    return write(size);
}

}  // namespace

extern "C" {

const char* korva_failing_disk_folder_record() { return record; }

int fsync(int fd) {
    static auto* const real = next<int(int)>("fsync");
    return failsWith(fd, DiskFault::SyncFails) ? failed(EIO) : synced(real(fd), fd);
}

int fdatasync(int fd) {
    static auto* const real = next<int(int)>("fdatasync");
    return failsWith(fd, DiskFault::SyncFails) ? failed(EIO) : synced(real(fd), fd);
}

// As Linux does, the descriptor is closed whatever close reports.
int close(int fd) {
    static auto* const real = next<int(int)>("close");
    const bool fails = failsWith(fd, DiskFault::CloseFails);
    const int result = real(fd);
    return fails && result == 0 ? failed(EIO) : result;
}

ssize_t write(int fd, const void* data, size_t size) {
    static auto* const real = next<ssize_t(int, const void*, size_t)>("write");
    return writing(fd, size, [&](size_t bytes) { return real(fd, data, bytes); });
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static auto* const real = next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    return writing(fd, size, [&](size_t bytes) { return real(fd, data, bytes, offset); });
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static auto* const real = next<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
    return writing(fd, size, [&](size_t bytes) { return real(fd, data, bytes, offset); });
}

int rename(const char* from, const char* to) noexcept {
    static auto* const real = next<int(const char*, const char*)>("rename");
    return named(real(from, to), AT_FDCWD, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    static auto* const real = next<int(int, const char*, int, const char*)>("renameat");
    return named(real(fromDir, from, toDir, to), toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) noexcept {
    static auto* const real = next<int(int, const char*, int, const char*, unsigned)>("renameat2");
    return named(real(fromDir, from, toDir, to, flags), toDir, to);
}

int link(const char* from, const char* to) noexcept {
    static auto* const real = next<int(const char*, const char*)>("link");
    return named(real(from, to), AT_FDCWD, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
    static auto* const real = next<int(int, const char*, int, const char*, int)>("linkat");
    return named(real(fromDir, from, toDir, to, flags), toDir, to);
}
}
