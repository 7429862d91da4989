// Built for Linux in the core suite, and for Windows with MinGW-w64 to run under Wine: the
// same table of cases holds on both.

#include "platform/core/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/support/umask.h"
#endif

namespace {

namespace fs = std::filesystem;
using platform::FileReplacement;
using platform::ScopedReplacement;
using Names = std::set<std::string>;

#ifdef _WIN32

// The system's text for a code, asked here on its own.
std::string systemText(int code) {
    // FormatMessageW writes at most the 1024 wide characters of the buffer and returns how many it
    // wrote, zero when it fails, in which case the text stays empty.
    wchar_t text[1024] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(code), 0, text,
                                        static_cast<DWORD>(std::size(text)), nullptr);
    std::wstring wide(text, length);
    // System messages end in a line break and sometimes a space; the trimmed text is what the
    // first test expects file.Error().text to equal.
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
        wide.pop_back();
    }
    // Converted to UTF-8 so it can be compared with the std::string that Error().text holds; size
    // is the number of bytes WideCharToMultiByte produced.
    char utf8[4096] = {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         utf8, static_cast<int>(std::size(utf8)), nullptr, nullptr);
    return std::string(utf8, static_cast<std::size_t>(size));
}

// Leaves the code where a failing system call would, so a replaced write function can fail like
// the real one: it returns -1 and the caller reads the code from here.
void setLastError(int code) { SetLastError(static_cast<DWORD>(code)); }

// Passes bytes to the real WriteFile, so a replaced write function can still write while limiting
// how much it takes; returns the bytes written, or -1 on failure.
std::int64_t realWrite(FileReplacement::Handle file, const char* data, std::size_t size) {
    DWORD written = 0;
    if (!WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr)) return -1;
    return written;
}

// The code each platform gives for the same situation, so the shared table of cases can name one
// constant; kNoProgress is the code expected when a write takes nothing.
constexpr int kNoSuchFolder = ERROR_PATH_NOT_FOUND;
constexpr int kDiskFull = ERROR_DISK_FULL;
constexpr int kAFolder = ERROR_ACCESS_DENIED;
constexpr int kNoProgress = ERROR_WRITE_FAULT;

#else

using korva::test::Umask;

// The C library's text for an errno value.
std::string systemText(int code) { return std::strerror(code); }

void setLastError(int code) { errno = code; }

// Keeps the permission bits, including setuid, setgid and sticky, and drops the file type bits, so
// a mode compares directly with 0644. A failed stat is recorded as a test failure, and the zeroed
// info then gives 0.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets or clears the immutable flag, which keeps even root from writing a file.
bool makeImmutable(const fs::path& path, bool immutable) {
    // Opening read-only is enough for the flag ioctls, and it still works on a file that is
    // already immutable.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes. The result is false
    // if the open or either ioctl fails.
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return done;
}

// Returns the bytes written, or -1 with errno set.
std::int64_t realWrite(FileReplacement::Handle file, const char* data, std::size_t size) {
    return ::write(file, data, size);
}

// ENOENT is what opening a file in a missing folder gives, ENOSPC is a full disk, EISDIR is a name
// held by a folder, and EIO is the code expected when a write makes no progress.
constexpr int kNoSuchFolder = ENOENT;
constexpr int kDiskFull = ENOSPC;
constexpr int kAFolder = EISDIR;
constexpr int kNoProgress = EIO;

#endif

#ifdef _WIN32

// Every path here is absolute: with the prefix, the helpers reach beyond MAX_PATH as the
// program does, while the C library's own file functions stop there.
std::wstring longForm(const fs::path& path) { return L"\\\\?\\" + path.native(); }

// INVALID_FILE_ATTRIBUTES comes back for a missing path; callers only mask single bits out of the
// result.
DWORD attributesOf(const fs::path& path) { return GetFileAttributesW(longForm(path).c_str()); }

bool isFolder(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(longForm(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, including the directory bit, so it has to be
    // ruled out before that bit is tested.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file's bytes, "(a folder)" or "(missing)".
std::string contentsOf(const fs::path& path) {
    // The folder test comes first because CreateFileW opens a folder only with backup semantics,
    // so a folder would otherwise be reported as missing.
    if (isFolder(path)) return "(a folder)";
    const HANDLE file = CreateFileW(longForm(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    // Reading stops when ReadFile fails or returns zero bytes, which is the end of the file.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // CREATE_ALWAYS truncates an existing file, so the bytes written become the file's whole
    // contents.
    const HANDLE file = CreateFileW(longForm(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed ASSERT leaves only this helper, not the calling test, but the failure is still
    // recorded against the test.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    const BOOL done =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(done && written == bytes.size()) << path;
}

// Creates missing parents first by recursing up the path until it reaches a folder that exists,
// then creates each level on the way back down through the long form.
void makeFolders(const fs::path& path) {
    if (isFolder(path)) return;
    makeFolders(path.parent_path());
    ASSERT_TRUE(CreateDirectoryW(longForm(path).c_str(), nullptr)) << path;
}

// The names under a folder, as paths from it, hidden ones too.
void listInto(const fs::path& folder, const fs::path& from, bool deep,
              std::set<std::string>& names) {
    WIN32_FIND_DATAW found;
    // The pattern "*" matches every entry, hidden ones included.
    const HANDLE search = FindFirstFileW(longForm(folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        // The entries for the folder itself and its parent are skipped; without this the deep walk
        // would never end.
        if (name == L"." || name == L"..") continue;
        // Paths are built up from `from` and stored with forward slashes, so they compare equal to
        // the Linux listing and to the names the first test adds.
        names.insert((from / name).generic_string());
        if (deep && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            listInto(folder / name, from / name, deep, names);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

Names entriesOf(const fs::path& folder) {
    Names names;
    // Lists only the folder's own entries; the names have no folder part.
    listInto(folder, {}, false, names);
    return names;
}

Names treeOf(const fs::path& folder) {
    Names names;
    // Walks every level below the folder, so a file left in a subfolder also appears.
    listInto(folder, {}, true, names);
    return names;
}

// Removes a folder and all it holds, read-only files too.
void removeTree(const fs::path& path) {
    if (isFolder(path)) {
        // Children are removed first because RemoveDirectoryW removes only an empty folder.
        for (const std::string& name : entriesOf(path)) removeTree(path / name);
        RemoveDirectoryW(longForm(path).c_str());
    } else {
        // The read-only attribute would make DeleteFileW fail, so it is cleared first.
        SetFileAttributesW(longForm(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(longForm(path).c_str());
    }
}

#else

// A file's bytes, "(a folder)" or "(missing)".
std::string contentsOf(const fs::path& path) {
    // A folder is checked for first so it is never reported as empty bytes or as missing.
    if (fs::is_directory(path)) return "(a folder)";
    std::ifstream file(path, std::ios::binary);
    if (!file) return "(missing)";
    // Reads the whole file, in binary mode, into the string.
    return {std::istreambuf_iterator<char>(file), {}};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // Creates the file or truncates an existing one; good() is checked after the write, so a
    // failed write also fails the assertion.
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

void makeFolders(const fs::path& path) { fs::create_directories(path); }

// The names in a folder, hidden ones too: what a failed write may have left there.
Names entriesOf(const fs::path& folder) {
    Names names;
    // The directory iterator lists dot-files and skips the entries for the folder itself and its
    // parent; it throws if the folder cannot be read.
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Everything under a folder, as paths from it.
Names treeOf(const fs::path& folder) {
    Names names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Each path is stored relative to the folder with forward slashes, e.g. "aaa…/bbb…", to
        // match the name the first test adds for its destination.
        names.insert(fs::relative(entry.path(), folder).generic_string());
    }
    return names;
}

// Removes a folder and all it holds, immutable files too.
void removeTree(const fs::path& path) {
    // The error_code overloads keep this call, which runs from a destructor, from throwing.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path, error)) {
        // An immutable file cannot be unlinked, so the flag is cleared on each regular file before
        // removal; only the folder's top level is visited.
        if (entry.is_regular_file(error)) makeImmutable(entry.path(), false);
    }
    fs::remove_all(path, error);
}

#endif

// A fresh folder, removed with all it holds.
class Folder {
  public:
    Folder() {
        // Each Folder gets its own random name under the system temporary folder, so no two cases
        // share files.
        std::random_device random;
        path_ = fs::temp_directory_path() / ("korva-replacement-" + std::to_string(random()));
        makeFolders(path_);
    }
    // Removes everything the case and the tested code left, whether the case passed or failed.
    ~Folder() { removeTree(path_); }
    // Copying is deleted so two objects never remove the same tree.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& path() const { return path_; }
    // Lets cases write `f / "NMR.png"` for a path inside the folder.
    fs::path operator/(const fs::path& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// Replaces the temporary names with these, in turn, and the last for ever after.
std::function<std::string()> namesInTurn(std::vector<std::string> names) {
    // Each returned function keeps its own counter in the mutable lambda. For {".taken", ".taken",
    // ".free"} the calls give .taken, .taken, .free, then .free for every later call. The list
    // must not be empty, or size() - 1 wraps.
    return [names, next = std::size_t{0}]() mutable {
        return names[std::min(next++, names.size() - 1)];
    };
}

// None means every step is expected to succeed.
enum class Step { None, Open, Write, Commit };

// Each case prepares its folder and gives the destination; `fails` names the step that must
// fail with `error`. When the steps succeed, the destination holds the new bytes and is the
// only new name; when one fails, everything is left exactly as it was.
struct Case {
    const char* name;
    std::function<fs::path(const Folder&)> prepare;
    Step fails = Step::None;
    int error = 0;
    // Runs after the shared checks, whatever the outcome.
    std::function<void(const fs::path& destination)> check = {};
    // Replaces the source of temporary file names when it is set.
    std::function<std::string()> names = {};
    // Replaces the system write call when it is set; it returns bytes taken or -1.
    std::function<std::int64_t(FileReplacement::Handle, const char*, std::size_t)> write = {};
    std::function<void(const fs::path& destination)> meanwhile = {};  // before the commit
};

TEST(FileReplacement, ReplacesOnlyAWholeFileAndKeepsWhatTheOldOneHad) {
#ifdef _WIN32
    const auto makeReadOnly = [](const fs::path& path) {
        EXPECT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    };
    // On Windows, a read-only attribute refuses the write with access denied.
    const int readOnly = ERROR_ACCESS_DENIED;
#else
    // With a 022 umask held here, the first case expects a new file to come out as 0644.
    const Umask umask(022);
    // Root writes a read-only file: only the immutable flag keeps it out.
    const bool root = ::geteuid() == 0;
    // Root ignores permission bits, so mode 0444 would not stop it; it gets the immutable flag
    // instead. That is why the expected code is EPERM for root and EACCES for anyone else.
    const auto makeReadOnly = [root](const fs::path& path) {
        EXPECT_TRUE(root ? makeImmutable(path, true) : ::chmod(path.c_str(), 0444) == 0);
    };
    const int readOnly = root ? EPERM : EACCES;
#endif
    const Case cases[] = {
        {"a new file", [](const Folder& f) { return f / "NMR.png"; }, Step::None, 0,
         [](const fs::path& destination) {
#ifdef _WIN32
             EXPECT_EQ(
                 attributesOf(destination) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
#else
             // The new file gets its mode from the umask.
             EXPECT_EQ(modeOf(destination), 0644u);
#endif
         }},
        {"a replaced file keeps its attributes",
         [](const Folder& f) {
             writeFile(f / "NMR.png", "old");
#ifdef _WIN32
             // The old file is given an attribute a new file would not have, so the check proves
             // the replacement carried it over.
             EXPECT_TRUE(SetFileAttributesW((f / "NMR.png").c_str(), FILE_ATTRIBUTE_HIDDEN));
#else
             // 0604 is a mode no default would produce, so matching it afterwards cannot happen by
             // chance.
             EXPECT_EQ(::chmod((f / "NMR.png").c_str(), 0604), 0);
#endif
             return f / "NMR.png";
         },
         Step::None, 0,
         [](const fs::path& destination) {
#ifdef _WIN32
             EXPECT_NE(attributesOf(destination) & FILE_ATTRIBUTE_HIDDEN, 0u);
#else
             EXPECT_EQ(modeOf(destination), 0604u);
#endif
         }},
        {"a read-only file is refused",
         [&](const Folder& f) {
             writeFile(f / "NMR.png", "old");
             // The file is made read-only before Open, so the refusal must come at the first step.
             makeReadOnly(f / "NMR.png");
             return f / "NMR.png";
         },
         Step::Open, readOnly},
        {"a file made read-only while the new one is written is refused",
         [](const Folder& f) {
             // The file is writable while the case is prepared. makeReadOnly is passed as
             // `meanwhile`, so it runs only after both writes succeed, and the commit must then
             // refuse.
             writeFile(f / "NMR.png", "old");
             return f / "NMR.png";
         },
         Step::Commit,
         readOnly,
         {},
         {},
         {},
         makeReadOnly},
        {"a failed write leaves the old file and no temporary",
         [](const Folder& f) {
             writeFile(f / "KORVA.zip", "old");
             return f / "KORVA.zip";
         },
         Step::Write,
         kDiskFull,
         {},
         {},
         [](FileReplacement::Handle, const char*, std::size_t) -> std::int64_t {
             // Fails the way a full disk would, so the Write step must report kDiskFull.
             setLastError(kDiskFull);
             return -1;
         }},
        {"no such folder", [](const Folder& f) { return f / "missing" / "NMR.png"; }, Step::Open,
         kNoSuchFolder},
        // Beyond MAX_PATH on Windows; on Linux the longest name the file system takes.
        {"a long path",
         [](const Folder& f) {
             fs::path folder = f.path();
             // Three folders of 100 characters each, and then a 255-character name (251 + ".png"),
             // push the path past MAX_PATH.
             for (char c : {'a', 'b', 'c'}) folder /= std::string(100, c);
             makeFolders(folder);
             return folder / (std::string(251, 'n') + ".png");
         }},
        {"a name taken by a folder",
         [](const Folder& f) {
             // A folder holds the destination's name, with a file inside it that must survive the
             // refused Open.
             makeFolders(f / "NMR.png");
             writeFile(f / "NMR.png" / "inside", "kept");
             return f / "NMR.png";
         },
         Step::Open, kAFolder,
         [](const fs::path& destination) {
             EXPECT_EQ(contentsOf(destination / "inside"), "kept");
         }},
        {"a temporary name that is taken",
         [](const Folder& f) {
             // The first two temporary names offered are already taken, so the replacement must
             // move on to ".free" and leave the other file's bytes alone.
             writeFile(f / ".taken", "someone else's");
             writeFile(f / "NMR.png", "old");
             return f / "NMR.png";
         },
         Step::None, 0,
         [](const fs::path& destination) {
             EXPECT_EQ(contentsOf(destination.parent_path() / ".taken"), "someone else's");
         },
         namesInTurn({".taken", ".taken", ".free"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Folder folder;
        // The tree and the old bytes are recorded before any function is replaced, so they show
        // the folder exactly as the case prepared it.
        const fs::path destination = c.prepare(folder);
        const Names before = treeOf(folder.path());
        const std::string old = contentsOf(destination);
        // Both replacements live until the end of the loop body, so they cover the whole life of
        // the FileReplacement below.
        const ScopedReplacement names{FileReplacement::TemporaryNames(), c.names};
        const ScopedReplacement write{FileReplacement::SystemWrite(), c.write};
        {
            // The inner block ends the FileReplacement before the tree is compared, so anything
            // removed when it ends is gone by then.
            FileReplacement file(destination);
            const bool opened = file.Open();
            EXPECT_EQ(opened, c.fails != Step::Open) << file.Error().text;
            // The two writes run in order only while every step succeeds; together they make the
            // expected "new bytes".
            const bool written = opened && file.Write("new ") && file.Write("bytes");
            EXPECT_EQ(written, opened && c.fails != Step::Write) << file.Error().text;
            // Runs only between successful writes and the commit.
            if (written && c.meanwhile) c.meanwhile(destination);
            const bool committed = written && file.Commit();
            EXPECT_EQ(committed, written && c.fails != Step::Commit) << file.Error().text;
            if (c.fails != Step::None) {
                // Both the numeric code and the system's own text for it must match.
                EXPECT_EQ(file.Error().code, c.error);
                EXPECT_EQ(file.Error().text, systemText(c.error));
            }
            EXPECT_FALSE(file.Write("more"));  // done or failed: nothing more goes in
            EXPECT_FALSE(file.Commit());
        }
        // A set ignores duplicates, so a destination that already existed adds nothing; "a new
        // file" adds "NMR.png", and "a long path" adds only its file, since its folders are
        // already in `before`.
        Names after = before;
        if (c.fails == Step::None) {
            after.insert(fs::relative(destination, folder.path()).generic_string());
        }
        // An equal tree means no temporary, such as ".free", was left behind.
        EXPECT_EQ(treeOf(folder.path()), after);
        EXPECT_EQ(contentsOf(destination), c.fails == Step::None ? "new bytes" : old);
        if (c.check) c.check(destination);
    }
}

// A write that takes part of what it is given is asked again for the rest; one that takes
// nothing fails at once instead of being asked for ever.
TEST(FileReplacement, WritesInPiecesAndGivesUpOnAWriteThatTakesNothing) {
    struct Piecemeal {
        const char* name;
        std::size_t most;  // bytes one write takes at most
        // How many calls fail with EINTR before the write is let through.
        int interruptions;
        bool writes;
    };
    // The interrupted case is built only off Windows, where EINTR exists.
    const Piecemeal cases[] = {
        {"three bytes at a time", 3, 0, true},
#ifndef _WIN32
        {"interrupted", 3, 2, true},
#endif
        {"nothing taken", 0, 0, false},
    };
    for (const Piecemeal& c : cases) {
        SCOPED_TRACE(c.name);
        const Folder folder;
        // Counts every call to the write function, including the failed ones.
        int calls = 0;
        // Marked maybe_unused because only the non-Windows code reads it.
        [[maybe_unused]] int interruptions = c.interruptions;
        const ScopedReplacement write{
            FileReplacement::SystemWrite(),
            [&](FileReplacement::Handle file, const char* data, std::size_t size) -> std::int64_t {
                // A loop that asks again after nothing was taken ends here, and fails.
                if (++calls > 100) {
                    setLastError(kDiskFull);
                    return -1;
                }
#ifndef _WIN32
                // Every even-numbered call fails while interruptions remain: with 2, calls 2 and 4
                // fail, and Write must try again after each.
                if (interruptions > 0 && calls % 2 == 0) {
                    --interruptions;
                    setLastError(EINTR);
                    return -1;
                }
#endif
                // With `most` at 0 the call takes nothing; otherwise it passes at most `most`
                // bytes to the real write.
                return c.most == 0 ? 0 : realWrite(file, data, std::min(size, c.most));
            }};
        FileReplacement file(folder / "NMR.png");
        // An ASSERT inside the loop ends the whole test, not only this case.
        ASSERT_TRUE(file.Open()) << file.Error().text;
        const bool written = file.Write("a picture in pieces");
        EXPECT_EQ(written, c.writes);
        if (c.writes) {
            ASSERT_TRUE(file.Commit()) << file.Error().text;
            EXPECT_EQ(contentsOf(folder / "NMR.png"), "a picture in pieces");
        } else {
            // The first call that takes nothing must end Write, so the count stays at 1.
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(file.Error().code, kNoProgress);
            // The folder is empty even while `file` is still alive, so the failed write shows no
            // temporary name.
            EXPECT_TRUE(entriesOf(folder.path()).empty());
        }
    }
}

#ifdef _WIN32

// Windows lifts its MAX_PATH limit only for an absolute path with its prefix.
TEST(FileReplacement, PathsTakeTheFormWithoutALengthLimit) {
    wchar_t current[MAX_PATH];
    // The current folder is the base expected for the relative case.
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    const std::wstring here(current);
    // The cases cover forward slashes and "..", which are resolved; a share, which gets the UNC
    // form; a path that is already prefixed, which is left as it is; and a relative name, which is
    // made absolute from the current folder.
    const struct {
        std::wstring given, extended;
    } cases[] = {
        {L"C:\\pictures\\NMR.png", L"\\\\?\\C:\\pictures\\NMR.png"},
        {L"C:/pictures/old/../NMR.png", L"\\\\?\\C:\\pictures\\NMR.png"},
        {L"\\\\server\\share\\NMR.png", L"\\\\?\\UNC\\server\\share\\NMR.png"},
        {L"\\\\?\\C:\\pictures\\NMR.png", L"\\\\?\\C:\\pictures\\NMR.png"},
        {L"NMR.png", L"\\\\?\\" + here + L"\\NMR.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ExtendedLengthPath(c.given), c.extended) << fs::path(c.given).string();
    }
}

#else

// A link, or a chain of links each read from its own folder, keeps pointing where it did,
// and the file at its end is written, whether it exists or not.
TEST(FileReplacement, ALinkKeepsPointingWhereItDidAndTheFileItPointsToIsWritten) {
    const Umask umask(022);
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "the file exists" : "the file is not made yet");
        const Folder folder;
        // NMR.png leads to elsewhere/next, and elsewhere is a link to links. links/next is read
        // from links, so "../pictures/NMR.png" reaches folder/pictures/NMR.png.
        fs::create_directory(folder / "links");
        fs::create_directory(folder / "pictures");
        fs::create_directory_symlink("links", folder / "elsewhere");
        fs::create_symlink("elsewhere/next", folder / "NMR.png");
        fs::create_symlink("../pictures/NMR.png", folder / "links" / "next");
        if (exists) {
            writeFile(folder / "pictures" / "NMR.png", "old");
            // 0604 is kept if the existing file is replaced in place; a missing file comes out as
            // 0644 under the umask.
            ASSERT_EQ(::chmod((folder / "pictures" / "NMR.png").c_str(), 0604), 0);
        }
        FileReplacement file(folder / "NMR.png");
        ASSERT_TRUE(file.Open() && file.Write("new") && file.Commit()) << file.Error().text;
        // Both links must still hold their own relative text, not be replaced by a file.
        EXPECT_EQ(fs::read_symlink(folder / "NMR.png"), "elsewhere/next");
        EXPECT_EQ(fs::read_symlink(folder / "links" / "next"), "../pictures/NMR.png");
        EXPECT_EQ(contentsOf(folder / "pictures" / "NMR.png"), "new");
        EXPECT_EQ(modeOf(folder / "pictures" / "NMR.png"), exists ? 0604u : 0644u);
        // Neither folder along the chain may keep a temporary.
        EXPECT_EQ(entriesOf(folder / "pictures"), Names{"NMR.png"});
        EXPECT_EQ(entriesOf(folder / "links"), Names{"next"});
    }
}

TEST(FileReplacement, ALinkThatLeadsBackToItselfIsRefused) {
    const Folder folder;
    // Each link names the other, so following them never ends and Open must fail with ELOOP,
    // creating nothing.
    fs::create_symlink("other.png", folder / "NMR.png");
    fs::create_symlink("NMR.png", folder / "other.png");
    FileReplacement file(folder / "NMR.png");
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(file.Error().code, ELOOP);
    EXPECT_EQ(entriesOf(folder.path()), (Names{"NMR.png", "other.png"}));
}

// A file system without unnamed files gets a named temporary file: short and hidden. Any
// other refusal of the unnamed file is a failure.
TEST(FileReplacement, WithoutUnnamedFilesTheTemporaryFileIsShortAndHidden) {
    // The first three refusals are expected to fall back to a named file; EACCES must fail the
    // Open.
    for (const int refusal : {EOPNOTSUPP, EISDIR, EINVAL, EACCES}) {
        SCOPED_TRACE(std::strerror(refusal));
        const bool fallsBack = refusal != EACCES;
        const Folder folder;
        // The two arguments are ignored; every attempt at an unnamed file is refused with the
        // chosen errno.
        const ScopedReplacement unnamed{FileReplacement::OpenUnnamed(), [&](int, unsigned) {
                                            errno = refusal;
                                            return -1;
                                        }};
        // A 255-character name is the longest allowed, so a temporary name built by lengthening it
        // would be refused; the test expects a short one instead.
        const fs::path destination = folder / std::string(255, 'n');
        FileReplacement file(destination);
        ASSERT_EQ(file.Open(), fallsBack) << file.Error().text;
        if (!fallsBack) {
            EXPECT_EQ(file.Error().code, refusal);
            EXPECT_TRUE(entriesOf(folder.path()).empty());
            continue;
        }
        ASSERT_TRUE(file.Write("new"));
        // After Write and before Commit, the only entry must be the named temporary, hidden by its
        // leading dot and at most 16 characters long.
        const Names writing = entriesOf(folder.path());
        ASSERT_EQ(writing.size(), 1u);
        EXPECT_EQ(writing.begin()->front(), '.');
        EXPECT_LE(writing.begin()->size(), 16u);
        ASSERT_TRUE(file.Commit()) << file.Error().text;
        // After the commit, the temporary has become the destination.
        EXPECT_EQ(entriesOf(folder.path()), Names{destination.filename().string()});
        EXPECT_EQ(contentsOf(destination), "new");
    }
}

// The bytes go to an unnamed file: while they are written, and after the writer is killed,
// the folder shows nothing new, hidden files included.
TEST(FileReplacement, AKillWhileWritingLeavesNothingBehind) {
    const Folder folder;
    writeFile(folder / "KORVA.zip", "old");
    const Names before = entriesOf(folder.path());
    int ready[2];
    // The pipe tells the parent when the child has written; O_CLOEXEC keeps it from being passed
    // to anything the child might execute.
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child runs the replacement and then waits forever without committing, so it dies
    // mid-write.
    if (writer == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        FileReplacement file(folder / "KORVA.zip");
        // 1 << 20 bytes, one megabyte, is sent in one Write; the child reports 'y' only if Open
        // and Write both succeeded.
        const char written = file.Open() && file.Write(std::string(1 << 20, 'x')) ? 'y' : 'n';
        // _exit ends the child without running the test framework's teardown.
        if (::write(ready[1], &written, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char written = 0;
    // The parent closed its write end above, so if the child dies before writing, read returns 0
    // instead of blocking.
    const ssize_t heard = ::read(ready[0], &written, 1);
    ::close(ready[0]);
    // Listed while the child still holds the open, uncommitted file.
    const Names writing = entriesOf(folder.path());
    ::kill(writer, SIGKILL);
    int status = 0;
    // The child is killed and reaped before any ASSERT can end the test, so a failure never leaves
    // it running.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_EQ(heard, 1);
    EXPECT_EQ(written, 'y');
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Nothing new may appear, hidden files included, either while the bytes are being written or
    // after the kill.
    EXPECT_EQ(writing, before);
    EXPECT_EQ(entriesOf(folder.path()), before);
    EXPECT_EQ(contentsOf(folder / "KORVA.zip"), "old");
}

#endif

}  // namespace
