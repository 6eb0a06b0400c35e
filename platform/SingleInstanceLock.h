#pragma once

#include "platform/services/DesktopServices.h"

#include <QLockFile>
#include <QString>

namespace keyloom::platform {

// A lock file in the user's runtime folder. The lock of a process that no longer runs is stale and is
// taken over, so a crash never blocks the next start.
class SingleInstanceLock : public InstanceLock {
public:
    // name: the lock's name ("KeyloomRKxx"); folder: where the lock file lies (the runtime folder when
    // empty).
    explicit SingleInstanceLock(const QString& name, const QString& folder = {});

    bool TryAcquire() override;
    QString fileName() const { return fileName_; }

private:
    QString fileName_;
    QLockFile lock_;
};

} // namespace keyloom::platform
