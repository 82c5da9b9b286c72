/*
 * Claims a bank file with a lock that stays held for as long as the returned object lives. A
 * refusal names the bank's full path in native form.
 */
#include "exampad/client_start.h"

#include <QDir>
#include <QFileInfo>

namespace exampad {

std::unique_ptr<services::BankFileLock> ClaimBank(services::Dialogs& dialogs, const QString& bank) {
    auto lock = std::make_unique<services::BankFileLock>(bank);
    if (lock->acquire()) return lock;
    dialogs.plain(
        nullptr,
        QStringLiteral("这个题库（%1）已经在另一个考试软件窗口中打开，请先关闭那个窗口再启动。")
            .arg(QDir::toNativeSeparators(QFileInfo(bank).absoluteFilePath())));
    return nullptr;
}

}  // namespace exampad
