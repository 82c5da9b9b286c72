#pragma once

#include <QString>

#include "services/instance_lock.h"

namespace bankpad {

// The lock that keeps a second editor from starting on the same bank.
class SingleInstance : public services::InstanceLock {
public:
    explicit SingleInstance(const QString& bankPath)
        : services::InstanceLock(QStringLiteral("bankpad"), bankPath) {}
};

}  // namespace bankpad
