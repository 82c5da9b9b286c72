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

// The text that precedes "tk.mdb": empty in the client (its working directory),
// the program folder with one trailing separator in the editor.
void SetFolderPrefix(const QString& prefix);
// A bank given by its whole path (any file name); the folder prefix becomes
// its folder, where the import template and the exported documents go.
void SetBankFile(const QString& path);
QString FolderPrefix();

// How long a statement waits for the bank while another program holds it,
// in milliseconds (5 s unless set): the editor waits its turn, the client
// waits at most a moment and keeps its work until the bank is free.
void SetBusyTimeout(int milliseconds);

// Where the bank is: the folder prefix followed by "tk.mdb", or the file set
// by SetBankFile.
QString ConnString();

// One open database file. Each process keeps one connection per file for its
// whole life (opened on first use, opened again after a failure), so statements
// are fast and a transaction can span many statements. Recordsets share it.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The kept connection to the file named by `path`, opened if need be.
    // Never creates a missing file: returns null and the engine's message.
    // When the path has come to name another file (the bank was moved or
    // replaced), the old connection is dropped and the new file opened, unless
    // a transaction is open on the old one: that fails instead.
    static std::shared_ptr<Connection> ForFile(const QString& path, QString* error);

    // A connection of its own to the file, opened as ForFile opens it but kept
    // by the caller alone, waiting for a busy bank at most `busyTimeout` ms
    // (-1: as long as the process's connections do): for work on another thread.
    static std::shared_ptr<Connection> OpenOwn(const QString& path, QString* error,
                                               int busyTimeout = -1);

    // Forgets the kept connection to `path` (it closes once no recordset holds
    // it), unless a transaction is open on it.
    static void Forget(const QString& path);

    // Forgets every kept connection, so the files can be replaced or removed.
    static void ForgetAll();

    sqlite3* handle() const { return db_; }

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
    QHash<QString, std::shared_ptr<Statement>> statements_;
};

}  // namespace store
