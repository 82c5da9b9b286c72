/*
 * Pairs SQLite's data_version count with the serial of the connection it was read on.
 */
#include "store/bank_version.h"

#include "store/connection.h"
#include "store/database.h"
#include "store/statement.h"

namespace store {

Result<BankVersion> CurrentBankVersion(Database& db) {
    auto connection = db.connection();
    if (!connection) return Fail(connection.error());
    Statement& pragma = (*connection)->cached(QStringLiteral("PRAGMA data_version"));
    const bool read = pragma.step();
    // A failed step stores -1 here, but in that case the failure is returned and this version is
    // never used.
    const BankVersion version{(*connection)->serial(), read ? pragma.column(0).toLongLong() : -1};
    const QString failure = pragma.error();
    // The cached statement is reset before returning, so it holds no read lock.
    pragma.reset();
    if (!read) return Fail(Failure::OfEngine(failure));
    return version;
}

}  // namespace store
