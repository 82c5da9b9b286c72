#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "store/bank_file.h"
#include "store/failure.h"
#include "store/statement.h"

struct sqlite3;

namespace store {

class Recordset;

// What a read does with each row.
using RowReader = std::function<void(const Row&)>;

// One open bank file (see Database, which keeps the program's). Recordsets
// share it.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the bank at `path`: never creates a missing file, refuses a file
    // that is not a bank or has another bank's journal beside it, brings the
    // added tables up to date. A statement waits for a busy bank at most
    // `busyTimeout` ms.
    static Result<std::shared_ptr<Connection>> Open(const QString& path, int busyTimeout);

    sqlite3* handle() const { return db_; }
    void setBusyTimeout(int milliseconds);

    // The statements run on this connection, each with its `?` placeholders
    // bound to `values` in order; a failure is the engine's, as text.
    //
    // A query's rows, all read at once; "select * from T ..." gives rows that
    // can be written back.
    Result<std::unique_ptr<Recordset>> query(const QString& sql, const Values& values = {});
    // A statement whose rows are not wanted ("delete * from T" taken as
    // "delete from T"); refused while writes are paused.
    Done execute(const QString& sql, const Values& values = {});
    // A long read: each row to `each` as it is read, nothing kept.
    Done forEachRow(const QString& sql, const Values& values, const RowReader& each);

    // Whether the learning aids' tables are there (made at open when missing;
    // a bank that cannot be written may lack them).
    bool hasLearningTables() const { return learningTables_; }
    // Which opening of a file this is: no two connections of a process share it.
    quint64 serial() const { return serial_; }

    // A prepared statement kept for reuse, ready to bind and run. For the
    // statements recordsets run again and again (write a row, read it back);
    // the caller resets it when done, so it holds no lock.
    Statement& cached(const QString& sql);
    bool inTransaction() const;
    // Whether a long job has paused the writes on this connection (see
    // WritesPaused), and the pause's counting.
    bool writesPaused() const { return writePauses_ > 0; }
    void pauseWrites(int step) { writePauses_ += step; }
    QString lastErrorText() const;

    // Whether the path this connection was opened by still names its file.
    bool stillAtItsPath() const { return IdentityOf(path_) == identity_; }
    // The message for a write that found the file moved or replaced.
    QString replacedMessage() const { return ReplacedBankMessage(path_); }

private:
    Connection(sqlite3* db, QString path);
    sqlite3* db_;
    QString path_;
    FileIdentity identity_;
    quint64 serial_;
    bool learningTables_ = false;
    int writePauses_ = 0;
    QHash<QString, std::shared_ptr<Statement>> statements_;
};

}  // namespace store
