// The rules of replacing a file that only an ordinary user or a disk that misbehaves shows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "platform/qt/picture.h"
#include "platform/qt/replacing_file.h"
#include "tests/support/files.h"

namespace {

using korva::test::contentsOf;
using korva::test::DiskFault;
using korva::test::filesIn;
using korva::test::folderRecord;
using korva::test::writeFile;
using platform::ReplacingFile;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// A file the user may not write is refused, though the folder would let its name be
// replaced; the refusal gives the system's reason, keeps the file and leaves nothing beside
// it. Root may write every file, so when the suite runs as root the save runs as the
// unprivileged user 65534; otherwise it runs as the suite's own user.
TEST(ReplacingFile, AFileTheUserMayNotWriteIsRefused) {
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The user reaches the folder, and owns the one the file lies in.
    ASSERT_EQ(::chmod(native(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("student");
    ASSERT_TRUE(QDir(dir.path()).mkdir("student"));
    ASSERT_EQ(::chown(native(folder).constData(), user, group), 0);
    ASSERT_EQ(::chmod(native(folder).constData(), 0700), 0);
    struct Case {
        const char* name;
        mode_t mode;
        int exitCode;  // korva_save_as_user's
        std::string reason;
        std::string contents;
    };
    // The first shows that the user could replace the file but for its own permission.
    const Case cases[] = {
        {"the user may write it", 0644, 0, "", "new"},
        {"read-only", 0444, 1, std::strerror(EACCES), "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + "/NMR.png";
        writeFile(path, "old");
        ASSERT_EQ(::chown(native(path).constData(), user, group), 0);
        ASSERT_EQ(::chmod(native(path).constData(), c.mode), 0);
        QProcess save;
        save.start(KORVA_SAVE_AS_USER,
                   {QString::number(user), QString::number(group), path, "new"});
        ASSERT_TRUE(save.waitForFinished(-1)) << save.errorString().toStdString();
        ASSERT_EQ(save.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(save.exitCode(), c.exitCode) << save.readAllStandardError().toStdString();
        EXPECT_EQ(save.readAllStandardOutput().toStdString(), c.reason);
        EXPECT_EQ(contentsOf(path).toStdString(), c.contents);
        struct stat info {};
        ASSERT_EQ(::stat(native(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(filesIn(folder), QStringList{"NMR.png"});
    }
}

// The new name goes to the disk once it is made: the folder it lies in is synced after the
// rename, so that a crash soon after cannot bring the old file back. A sync before the
// rename does not count.
TEST(ReplacingFile, TheFolderIsSyncedAfterTheNewNameIsMade) {
    QTemporaryDir dir;
    const QString folder = korva::test::recordedFolder(dir.path());
    const QString target = folder + "/NMR.png";
    struct Case {
        const char* name;
        bool existing;
        bool throughLink;
    };
    // The link lies in a folder that is not recorded: the file it points to is replaced,
    // and that file's folder is the one to sync.
    const Case cases[] = {
        {"a new file", false, false},
        {"a file replaced", true, false},
        {"a file replaced through a link from another folder", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        if (c.existing) writeFile(target, "old");
        const QString link = dir.filePath("NMR.png");
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(target, link));
        }
        ReplacingFile file(c.throughLink ? link : target);
        ASSERT_TRUE(file.Open() && file.Write("new")) << file.ErrorString().toStdString();
        const qsizetype before = folderRecord().size();
        ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
        const QByteArray record = folderRecord().mid(before);  // 'n' a new name, 's' a sync
        EXPECT_TRUE(record.contains('n')) << record.constData();
        EXPECT_GT(record.lastIndexOf('s'), record.lastIndexOf('n')) << record.constData();
        EXPECT_EQ(contentsOf(target), "new");
        EXPECT_EQ(filesIn(folder), QStringList{"NMR.png"});
    }
}

// A disk that takes a few bytes at a time, or a write interrupted by a signal before it
// takes anything, still gets the whole file, byte for byte.
TEST(ReplacingFile, ShortAndInterruptedWritesStillGiveTheWholeFile) {
    QByteArray bytes;
    for (int i = 0; bytes.size() < 100'003; ++i) bytes += QByteArray::number(i * 7919) + ',';
    bytes.truncate(100'003);
    QTemporaryDir dir;
    for (const DiskFault fault : {DiskFault::WritesComeShort, DiskFault::WritesAreInterrupted}) {
        SCOPED_TRACE(korva::test::marker(fault));
        const QString folder = korva::test::failingFolder(dir.path(), fault);
        const QString path = folder + "/KORVA.zip";
        writeFile(path, "old");
        ReplacingFile file(path);
        ASSERT_TRUE(file.Open());
        // Pieces of one byte, of less than a short write and of many.
        for (const auto& [from, size] : {std::pair<qsizetype, qsizetype>{0, 1}, {1, 5}, {6, -1}}) {
            ASSERT_TRUE(file.Write(bytes.mid(from, size))) << file.ErrorString().toStdString();
        }
        ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
        EXPECT_TRUE(contentsOf(path) == bytes) << "saved " << contentsOf(path).size() << " bytes";
        EXPECT_EQ(filesIn(folder), QStringList{"KORVA.zip"});
    }
}

// Saved on such a disk, a picture is the same file as on any other.
TEST(Picture, ShortAndInterruptedWritesStillGiveTheWholePicture) {
    platform::Picture picture(300, 200);
    picture.Graphics().DrawingColor(0x204080);
    for (int x = 0; x < 300; x += 3) picture.Graphics().DrawLine(x, 190, 150, x % 200);
    QTemporaryDir dir;
    const QString reference = dir.filePath("reference.png");
    picture.Save(platform::FolderItem(reference));
    const QByteArray png = contentsOf(reference);
    ASSERT_GT(png.size(), 1'000);
    for (const DiskFault fault : {DiskFault::WritesComeShort, DiskFault::WritesAreInterrupted}) {
        SCOPED_TRACE(korva::test::marker(fault));
        const QString folder = korva::test::failingFolder(dir.path(), fault);
        const QString path = folder + "/NMR.png";
        picture.Save(platform::FolderItem(path));
        EXPECT_TRUE(contentsOf(path) == png) << "saved " << contentsOf(path).size() << " bytes";
        EXPECT_EQ(filesIn(folder), QStringList{"NMR.png"});
    }
}

}  // namespace
