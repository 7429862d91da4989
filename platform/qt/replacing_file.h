#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/file_replacement.h"

namespace platform {

// A file that takes the place of its destination only once it is whole on the disk: the Qt
// face of FileReplacement, which says what is kept and what is refused.
class ReplacingFile {
  public:
    explicit ReplacingFile(QString destination);

    // Each step returns false when it fails, with the reason in ErrorString; from then on
    // the new file is gone and every step fails.
    bool Open() { return check(file_.Open()); }
    bool Write(const QByteArray& data) {
        return check(file_.Write({data.constData(), static_cast<std::size_t>(data.size())}));
    }
    bool Commit() { return check(file_.Commit()); }

    // The destination as it was given.
    const QString& FileName() const { return destination_; }
    // The system's reason for the failure of the last step, for a message.
    const QString& ErrorString() const { return error_; }

  private:
    bool check(bool done);

    QString destination_;
    FileReplacement file_;
    QString error_;
};

}  // namespace platform
