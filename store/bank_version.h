#pragma once

#include <QtGlobal>

#include "store/failure.h"

namespace store {

class Database;

// What a reader compares to learn whether the bank may have changed under it:
// two equal versions mean no other program (or other connection) committed a
// change in between. This process's own writes leave the version as it was.
struct BankVersion {
    quint64 connection = 0;  // which opening of the file
    qint64 changes = -1;     // the engine's count of others' commits
    bool operator==(const BankVersion&) const = default;
};

// The version of the bank now; costs a look at the file's header, not a read
// of any table.
Result<BankVersion> CurrentBankVersion(Database& db);

}  // namespace store
