#include "bankpad/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace bankpad {

QString SingleInstanceLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("bankpad.lock"));
}

QString ProgramFolder(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace bankpad
