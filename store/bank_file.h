#pragma once

#include <QString>
#include <QtGlobal>

namespace store {

// Which file a path names: device and inode. A bank moved away or replaced by
// a rename has another identity (or none) under the same path.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool exists = false;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const QString& path);

// Why the file at `path` must not be opened as a bank, or empty when it may
// be: a zero-byte file, a bank in the old Access format, or a rollback journal
// beside it that belongs to another file (a blank bank copied over one whose
// write was cut off) and would be replayed into it.
QString ReasonNotToOpen(const QString& path);

// The refusal of a database file that is not a bank (lacks the bank's tables).
QString NotABankMessage(const QString& path);

// "题库文件“<path>”…" wording for an engine message about the file.
QString CannotOpenMessage(const QString& path, const QString& engineMessage);

// The message of a write refused because the bank file was moved or replaced
// while the program had it open.
QString ReplacedBankMessage(const QString& path);

}  // namespace store
