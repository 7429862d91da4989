/*
 * Adapts FileReplacement to Qt: the destination goes in as a native path, and each failed step's
 * system text is kept as a QString.
 */
#include "platform/qt/replacing_file.h"

#include <QFile>
#include <utility>

namespace platform {
namespace {

std::filesystem::path nativePath(const QString& path) {
#ifdef Q_OS_WIN
    return path.toStdWString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace

// Reads destination_ after the move, so destination_ must stay declared before file_ in the class.
ReplacingFile::ReplacingFile(QString destination)
    : destination_(std::move(destination)), file_(nativePath(destination_)) {}

bool ReplacingFile::check(bool done) {
    if (!done) error_ = QString::fromStdString(file_.Error().text);
    return done;
}

}  // namespace platform
