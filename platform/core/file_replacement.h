#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/seam.h"

namespace platform {

// Why a step failed: the system's code (errno, or GetLastError on Windows) and its own text
// for it, in UTF-8.
struct SystemError {
    int code = 0;
    std::string text;
};

// A file that takes the place of its destination only once it is whole on the disk. Commit
// syncs the new file and renames it over the destination, checking each step, because a
// network file system or a quota may accept every write and report the failure only at the
// sync or the close. Any failure, or the end of the object before a commit, leaves the
// destination as it was and nothing beside it.
//
// On Linux the bytes go to an unnamed file in the destination's folder, which is named only
// once it is whole, so that a kill or a crash leaves nothing behind; where the file system
// has no unnamed files, to a short hidden temporary file instead. The folder is synced after
// the rename. On Windows the temporary file has the same short name, and ReplaceFileW keeps
// the replaced file's permissions.
//
// A new file gets the permissions of any newly made file (0666 less the umask); a file that
// is replaced keeps its own (its mode, or its attributes such as hidden). A symbolic link
// keeps pointing where it did, on Linux even to a file not made yet: the file it points to
// is written. A destination that exists but may not be written, or is a folder, is refused.
class FileReplacement {
  public:
#ifdef _WIN32
    using Handle = void*;
#else
    using Handle = int;
#endif

    explicit FileReplacement(std::filesystem::path destination);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Each step returns false when it fails, with the reason in Error; from then on the
    // new file is gone and every step fails.
    bool Open();
    bool Write(std::string_view data);
    bool Commit();

    const std::filesystem::path& Destination() const { return destination_; }
    const SystemError& Error() const { return error_; }

    // The system's write of one piece: the bytes written, or -1 with the system's code set
    // (errno, or the thread's last error).
    static Seam<std::int64_t(Handle, const char*, std::size_t)>& SystemWrite();
    // The names tried, in turn, for the temporary file.
    static Seam<std::string()>& TemporaryNames();
#ifndef _WIN32
    // Opens an unnamed file for writing in the folder open on `folder`, as open() does.
    static Seam<int(int folder, unsigned mode)>& OpenUnnamed();
#endif

  private:
    bool fail(int code);
    void discard();

    std::filesystem::path destination_;
    std::filesystem::path target_;     // the file replaced: the destination, or where it links
    std::filesystem::path temporary_;  // while it has a name
    SystemError error_;
    bool opened_ = false;
#ifdef _WIN32
    Handle file_ = nullptr;
#else
    Handle file_ = -1;
    int folder_ = -1;
    bool unnamed_ = false;
#endif
};

// The system's own text for an error code, in UTF-8.
std::string SystemErrorText(int code);

#ifdef _WIN32
// The path in the form that lifts the MAX_PATH limit: absolute, with "\\?\" (or "\\?\UNC\")
// before it.
std::wstring ExtendedLengthPath(const std::filesystem::path& path);
#endif

}  // namespace platform
