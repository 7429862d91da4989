// Saves a file as another user would: run by root, it first becomes the user and group
// given, without supplementary groups, so that the system checks that user's permissions.
// Run by anyone else, it must already be that user.
//     korva_save_as_user UID GID FILE TEXT
// Exit status 0 when TEXT was saved as FILE, 1 when the save failed (the reason on the
// standard output), 2 when it could not become that user.
#include <grp.h>
#include <unistd.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/replacing_file.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: korva_save_as_user UID GID FILE TEXT\n", stderr);
        return 2;
    }
    const auto uid = static_cast<uid_t>(std::strtoul(argv[1], nullptr, 10));
    const auto gid = static_cast<gid_t>(std::strtoul(argv[2], nullptr, 10));
    if (geteuid() == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
            setresuid(uid, uid, uid) != 0) {
            std::perror("korva_save_as_user");
            return 2;
        }
    }
    if (geteuid() != uid || getegid() != gid) {
        std::fprintf(stderr, "korva_save_as_user: not user %s and group %s\n", argv[1], argv[2]);
        return 2;
    }
    platform::ReplacingFile file(QFile::decodeName(argv[3]));
    if (file.Open() && file.Write(argv[4]) && file.Commit()) return 0;
    std::fputs(file.ErrorString().toLocal8Bit().constData(), stdout);
    return 1;
}
