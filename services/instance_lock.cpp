#include "services/instance_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace services {

QString InstanceLock::LockPathFor(const QString& program, const QString& bankPath) {
    const QFileInfo bank(bankPath);
    // The same file reached through a link or another spelling is the same bank.
    const QString canonical = bank.exists() ? bank.canonicalFilePath() : bank.absoluteFilePath();
    const QByteArray key =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(program + u'-' + QString::fromLatin1(key) +
                                 QStringLiteral(".lock"));
}

}  // namespace services
