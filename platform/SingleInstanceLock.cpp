#include "platform/SingleInstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace keyloom::platform {

namespace {

QString LockFolder(const QString& folder) {
    if (!folder.isEmpty()) return folder;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder)
    : fileName_(QDir(LockFolder(folder)).filePath(name + QStringLiteral(".lock"))), lock_(fileName_) {
    // Never stale by age: only a lock whose process has ended is taken over.
    lock_.setStaleLockTime(0);
}

bool SingleInstanceLock::TryAcquire() {
    return lock_.isLocked() || lock_.tryLock(0);
}

} // namespace keyloom::platform
