#include "platform/core/file_replacement.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <cwctype>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace platform {
namespace {

// Names tried before a folder full of look-alikes counts as a failure.
constexpr int kNameAttempts = 100;
// The most that one write asks for; Windows counts bytes in 32 bits.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

#ifdef _WIN32
constexpr int kNotOpen = ERROR_INVALID_HANDLE;
constexpr int kOpenedBefore = ERROR_INVALID_FUNCTION;
constexpr int kNoProgress = ERROR_WRITE_FAULT;
int lastError() { return static_cast<int>(GetLastError()); }
#else
constexpr int kNotOpen = EBADF;
constexpr int kOpenedBefore = EINVAL;
constexpr int kNoProgress = EIO;
int lastError() { return errno; }
#endif

// A short hidden name that no file is likely to have, as ".korva-k3x9q1": whatever the
// destination's name, the folder takes it.
std::string randomName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand random{std::random_device{}()};
    std::uniform_int_distribution<int> letter(0, int{sizeof kLetters} - 2);
    std::string name = ".korva-";
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    return name;
}

}  // namespace

FileReplacement::FileReplacement(std::filesystem::path destination)
    : destination_(std::move(destination)) {}

FileReplacement::~FileReplacement() { discard(); }

Seam<std::string()>& FileReplacement::TemporaryNames() {
    static Seam<std::string()> seam(randomName);
    return seam;
}

bool FileReplacement::fail(int code) {
    error_ = {code, SystemErrorText(code)};
    discard();
    return false;
}

bool FileReplacement::Write(std::string_view data) {
#ifdef _WIN32
    if (!file_) return fail(kNotOpen);
#else
    if (file_ < 0) return fail(kNotOpen);
#endif
    while (!data.empty()) {
        const std::int64_t written =
            SystemWrite()(file_, data.data(), std::min(data.size(), kLargestWrite));
        if (written < 0) {
            const int code = lastError();
#ifndef _WIN32
            if (code == EINTR) continue;
#endif
            return fail(code);
        }
        // A write that takes nothing would be asked again for ever.
        if (written == 0) return fail(kNoProgress);
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

#ifdef _WIN32

std::string SystemErrorText(int code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer, length);
    LocalFree(buffer);
    while (!text.empty() && std::iswspace(text.back())) text.pop_back();
    if (text.empty()) return "Error " + std::to_string(code);
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::wstring ExtendedLengthPath(const std::filesystem::path& path) {
    const std::wstring& given = path.native();
    if (given.starts_with(L"\\\\?\\")) return given;
    // Absolute, with "." and ".." resolved and "/" turned to "\", as the prefix needs.
    std::wstring full(GetFullPathNameW(given.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length =
        GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size()) return given;
    full.resize(length);
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

Seam<std::int64_t(FileReplacement::Handle, const char*, std::size_t)>&
FileReplacement::SystemWrite() {
    static Seam<std::int64_t(Handle, const char*, std::size_t)> seam(
        [](Handle file, const char* data, std::size_t size) -> std::int64_t {
            DWORD written = 0;
            if (!WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr)) return -1;
            return written;
        });
    return seam;
}

bool FileReplacement::Open() {
    if (std::exchange(opened_, true)) return fail(kOpenedBefore);
    std::wstring target = ExtendedLengthPath(destination_);
    DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // A link: the file it points to is replaced.
        const HANDLE link =
            CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (link != INVALID_HANDLE_VALUE) {
            std::wstring real(32768, L'\0');
            const DWORD length =
                GetFinalPathNameByHandleW(link, real.data(), static_cast<DWORD>(real.size()),
                                          FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            CloseHandle(link);
            if (length > 0 && length < real.size()) {
                real.resize(length);
                target = ExtendedLengthPath(real);
                attributes = GetFileAttributesW(target.c_str());
            }
        }
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) return fail(code);
    } else if (attributes & FILE_ATTRIBUTE_READONLY) {
        return fail(ERROR_ACCESS_DENIED);  // what the system says when it is written
    } else {
        // Opened for writing as a test: a folder, or a file its permissions keep from us, is
        // refused now, with the system's reason, before anything is written.
        const HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) return fail(lastError());
        CloseHandle(probe);
    }
    target_ = target;
    // The new file starts with the attributes the replaced one shows (hidden, system);
    // ReplaceFileW adds its permissions.
    DWORD kept = attributes == INVALID_FILE_ATTRIBUTES
                     ? 0
                     : attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (kept == 0) kept = FILE_ATTRIBUTE_NORMAL;
    const std::wstring folder = target.substr(0, target.rfind(L'\\') + 1);
    for (int attempt = 1;; ++attempt) {
        const std::wstring name = folder + std::filesystem::path(TemporaryNames()()).native();
        const HANDLE file =
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, kept, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            file_ = file;
            temporary_ = name;
            return true;
        }
        const DWORD code = GetLastError();
        if ((code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) ||
            attempt == kNameAttempts) {
            return fail(code);
        }
    }
}

bool FileReplacement::Commit() {
    if (!file_) return fail(kNotOpen);
    if (!FlushFileBuffers(file_)) return fail(lastError());
    if (!CloseHandle(std::exchange(file_, nullptr))) return fail(lastError());
    // ReplaceFileW keeps the replaced file's permissions (ACL) and identity; a new file is
    // moved into place, and MOVEFILE_WRITE_THROUGH returns once its name is on the disk.
    if (!ReplaceFileW(target_.c_str(), temporary_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                      nullptr, nullptr)) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND) return fail(static_cast<int>(code));
        if (!MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return fail(lastError());
        }
    }
    temporary_.clear();
    return true;
}

void FileReplacement::discard() {
    if (file_) CloseHandle(std::exchange(file_, nullptr));
    if (!temporary_.empty()) DeleteFileW(std::exchange(temporary_, {}).c_str());
}

#else

namespace {

// Links followed before a chain counts as a loop, as the kernel's own limit.
constexpr int kMostLinks = 40;

// Where the link at `path` points, as it is written.
bool readLink(const std::filesystem::path& path, std::size_t size, std::string& to) {
    to.assign(size + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), to.data(), to.size());
    if (length < 0) return false;
    // A link that grew since it was measured reads as a loop: asked again, it may grow again.
    if (static_cast<std::size_t>(length) == to.size()) {
        errno = ELOOP;
        return false;
    }
    to.resize(static_cast<std::size_t>(length));
    return true;
}

}  // namespace

std::string SystemErrorText(int code) { return std::strerror(code); }

Seam<std::int64_t(FileReplacement::Handle, const char*, std::size_t)>&
FileReplacement::SystemWrite() {
    static Seam<std::int64_t(Handle, const char*, std::size_t)> seam(
        [](Handle file, const char* data, std::size_t size) -> std::int64_t {
            return ::write(file, data, size);
        });
    return seam;
}

Seam<int(int, unsigned)>& FileReplacement::OpenUnnamed() {
    static Seam<int(int, unsigned)> seam([](int folder, unsigned mode) {
        return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    });
    return seam;
}

bool FileReplacement::Open() {
    if (std::exchange(opened_, true)) return fail(kOpenedBefore);
    // A link, or a chain of them, leads to the file replaced, which need not exist yet; each
    // relative link is read from its own folder.
    target_ = destination_;
    struct stat old {};
    bool replacing = false;
    for (int links = 0;; ++links) {
        if (::lstat(target_.c_str(), &old) != 0) {
            if (errno != ENOENT) return fail(errno);
            break;
        }
        if (!S_ISLNK(old.st_mode)) {
            replacing = true;
            break;
        }
        std::string to;
        if (links == kMostLinks) return fail(ELOOP);
        if (!readLink(target_, static_cast<std::size_t>(old.st_size), to)) return fail(errno);
        target_ = target_.parent_path() / to;
    }
    if (replacing && S_ISDIR(old.st_mode)) return fail(EISDIR);
    // Renaming over a file needs only the folder's permission: the file's own is asked here.
    if (replacing && ::access(target_.c_str(), W_OK) != 0) return fail(errno);

    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return fail(errno);
    // A new file is made as any other; one that replaces another gets that one's mode below,
    // untouched by the umask.
    const mode_t mode = replacing ? S_IRUSR | S_IWUSR : 0666;
    // The unnamed file is named at the commit through /proc.
    if (::access("/proc/self/fd", X_OK) == 0) {
        file_ = OpenUnnamed()(folder_, mode);
        unnamed_ = file_ >= 0;
        // Refused by a file system without unnamed files, or by an older kernel.
        if (file_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return fail(errno);
        }
    }
    for (int attempt = 1; file_ < 0; ++attempt) {
        const std::string name = TemporaryNames()();
        file_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file_ >= 0) {
            temporary_ = name;
        } else if (errno != EEXIST || attempt == kNameAttempts) {
            return fail(errno);
        }
    }
    if (replacing && ::fchmod(file_, old.st_mode & 07777) != 0) return fail(errno);
    return true;
}

bool FileReplacement::Commit() {
    if (file_ < 0) return fail(kNotOpen);
    if (::fsync(file_) != 0) return fail(errno);
    // The destination may have been made read-only while the bytes came.
    if (::access(target_.c_str(), W_OK) != 0 && errno != ENOENT) return fail(errno);
    // Named only now that it is whole: linkat cannot replace, so the name is a temporary one
    // that the rename then moves over the target.
    const std::string self = "/proc/self/fd/" + std::to_string(file_);
    for (int attempt = 1; unnamed_ && temporary_.empty(); ++attempt) {
        const std::string name = TemporaryNames()();
        if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
        } else if (errno != EEXIST || attempt == kNameAttempts) {
            return fail(errno);
        }
    }
    // The descriptor is gone even when close fails; the data may not have reached the disk.
    if (::close(std::exchange(file_, -1)) != 0) return fail(errno);
    if (::renameat(folder_, temporary_.c_str(), folder_, target_.filename().c_str()) != 0) {
        return fail(errno);
    }
    temporary_.clear();
    // The new name goes to the disk too, so that a crash soon after does not bring back the
    // old file. The replacement is done and cannot be undone, so a failure here is not
    // reported: at worst such a crash brings the old file back.
    ::fsync(folder_);
    ::close(std::exchange(folder_, -1));
    return true;
}

void FileReplacement::discard() {
    if (file_ >= 0) ::close(std::exchange(file_, -1));
    if (!temporary_.empty()) ::unlinkat(folder_, std::exchange(temporary_, {}).c_str(), 0);
    if (folder_ >= 0) ::close(std::exchange(folder_, -1));
}

#endif

}  // namespace platform
