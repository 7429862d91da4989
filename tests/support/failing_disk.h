#pragma once

#include <cstddef>

// The folders in which the failing-disk library (failing_disk.cpp), while it is preloaded,
// makes the disk misbehave as some disks do. A file that lies inside a folder whose name
// holds a marker, named or not yet named, fails its sync (fsync, fdatasync) or its close with
// EIO, as a network file system or a quota does; or its writes take only a few bytes at a
// time, as a pipe-like or nearly full disk may; or each write is interrupted once by a
// signal before it takes anything. Plain C++: the library includes it too.
namespace korva::test {

enum class DiskFault { SyncFails, CloseFails, WritesComeShort, WritesAreInterrupted };

inline constexpr const char* marker(DiskFault fault) {
    switch (fault) {
        case DiskFault::SyncFails:
            return "sync-fails-with-EIO";
        case DiskFault::CloseFails:
            return "close-fails-with-EIO";
        case DiskFault::WritesComeShort:
            return "writes-come-short";
        case DiskFault::WritesAreInterrupted:
            return "writes-are-interrupted";
    }
    return "";
}

// The most a write takes at once in a folder whose writes come short.
inline constexpr std::size_t kShortWriteBytes = 7;

// In a folder whose name holds this marker nothing fails; the library records, in order, each
// name made in it (rename, link: 'n') and each sync of the folder itself ('s').
inline constexpr const char* kRecordedFolderMarker = "folder-is-recorded";
// The library's function that returns that record so far, as a C string; it stops growing
// when it is full.
inline constexpr const char* kFolderRecordFunction = "korva_failing_disk_folder_record";
inline constexpr std::size_t kFolderRecordCapacity = 1 << 16;

}  // namespace korva::test
