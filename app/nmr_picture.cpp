#include "app/nmr_picture.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace x_NMR {
namespace {

// The picture lives as long as the application object, not as a static: a static's
// destructor runs among the exit handlers, which Qt's X11 layer runs by calling exit()
// when its display goes away, and no image may be destroyed there.
struct Store : QObject {
    using QObject::QObject;
    std::shared_ptr<platform::Picture> cached;
};

Store& store() {
    static QPointer<Store> store;
    if (!store) store = new Store(QCoreApplication::instance());
    return *store;
}

}  // namespace

std::shared_ptr<platform::Picture> NMR() {
    std::shared_ptr<platform::Picture>& cached = store().cached;
    if (!cached) cached = platform::Picture::OpenFilesFromApp({"NMR.png"});
    return cached;
}

void Reset() { store().cached.reset(); }

}  // namespace x_NMR
