#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>

#include "tests/support/failing_disk.h"

namespace korva::test {

// Whether the disk misbehaves as `fault` says for the file open on `fd`; closes it.
inline bool showsFault(int fd, DiskFault fault) {
    const char bytes[2 * kShortWriteBytes] = {};
    bool shows = false;
    switch (fault) {
        case DiskFault::SyncFails:
            shows = ::fsync(fd) != 0 && errno == EIO;
            break;
        case DiskFault::CloseFails:
            return ::close(fd) != 0 && errno == EIO;
        case DiskFault::WritesComeShort:
            shows = ::write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(kShortWriteBytes);
            break;
        case DiskFault::WritesAreInterrupted: {
            int interrupted = 0;
            for (int i = 0; i < 2; ++i) interrupted += ::write(fd, bytes, 1) < 0 && errno == EINTR;
            shows = interrupted == 1;
            break;
        }
    }
    ::close(fd);
    return shows;
}

// A folder inside `parent` whose files, named or not yet named, misbehave as `fault` says,
// made when missing. The test fails at once when they do not, that is when the failing-disk
// library is not preloaded.
inline QString failingFolder(const QString& parent, DiskFault fault) {
    const QString folder = QDir(parent).filePath(marker(fault));
    EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath("probe"));
    const int named = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(named, 0) << probe.constData();
    EXPECT_TRUE(showsFault(named, fault))
        << "the files in " << folder.toStdString()
        << " do not misbehave: the failing-disk library is not preloaded";
    ::unlink(probe.constData());
    // A file system without unnamed files refuses them; then the code under test cannot
    // make them there either.
    const int unnamed =
        ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        EXPECT_TRUE(showsFault(unnamed, fault))
            << "the unnamed files in " << folder.toStdString() << " do not misbehave";
    }
    return folder;
}

// What the failing-disk library has recorded of the recorded folders so far (failing_disk.h).
inline QByteArray folderRecord() {
    using Record = const char*();
    auto* const record = reinterpret_cast<Record*>(dlsym(RTLD_DEFAULT, kFolderRecordFunction));
    EXPECT_NE(record, nullptr) << "the failing-disk library is not preloaded";
    return record ? QByteArray(record()) : QByteArray();
}

// A folder inside `parent` whose syncs and new names the failing-disk library records, made
// when missing. The test fails at once when its sync is not recorded.
inline QString recordedFolder(const QString& parent) {
    const QString folder = QDir(parent).filePath(kRecordedFolderMarker);
    EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    const qsizetype before = folderRecord().size();
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(::fsync(fd), 0) << folder.toStdString();
    ::close(fd);
    EXPECT_EQ(folderRecord().mid(before), "s")
        << "the sync of " << folder.toStdString() << " is not recorded";
    return folder;
}

// The files in a folder, hidden ones too: what a failed write may have left there.
inline QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A file's bytes, or "(missing)".
inline QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

}  // namespace korva::test
