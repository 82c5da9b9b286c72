#pragma once

#include <QString>
#include <memory>

#include "store/connection.h"
#include "store/failure.h"
#include "store/recordset.h"
#include "store/statement.h"

namespace store {

// The bank one program works on: its file, and the connection to it, opened
// on first use and kept, so statements are fast and a transaction can span
// many of them. Each program makes one and hands it down to the code that
// needs the bank; nothing else in the process knows the file.
class Database {
public:
    // The bank at `path` (any file name; nothing is opened yet).
    explicit Database(const QString& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The bank file's absolute path.
    const QString& path() const { return path_; }
    // Its folder, where the import template and the exported documents go.
    QString folder() const;

    // How long a statement waits while another program holds the bank, in
    // milliseconds (5 s unless set): the editor waits its turn, the client
    // waits at most a moment and keeps its work until the bank is free.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return busyTimeout_; }

    // The open connection. Never creates a missing file. When the path has
    // come to name another file (the bank was moved or replaced), the file at
    // the path is opened instead, unless a transaction is open on the old
    // one: that fails.
    Result<std::shared_ptr<Connection>> connection();
    // Lets the connection go (it closes once no recordset holds it), unless a
    // transaction is open on it; the next statement opens the file again.
    void close();
    // Counts a pause of the writes (see WritesPaused): it holds for the
    // connection open now and for any opened while it lasts.
    void pauseWrites(int step);
    // Whether the learning aids' tables are there (see Connection).
    bool hasLearningTables();

    // The statements of the programs (see Connection), each with its `?`
    // placeholders bound to `values` in order. A failed statement lets the
    // connection go, as it may be left unusable.
    Result<std::unique_ptr<Recordset>> query(const QString& sql, const Values& values = {});
    Done execute(const QString& sql, const Values& values = {});
    Done forEachRow(const QString& sql, const Values& values, const RowReader& each);

    // One statement reported as a status text: `status` is set to exactly
    // one of
    //   - first word as written + " query successful"  (an action statement ran)
    //   - "查询到" + record count + " 条记录 "          (a query was read)
    //   - "查询错误: " + the engine's description      (anything failed)
    // A statement whose first word, upper-cased, occurs in
    // "INSERT,DELETE,UPDATE" (an empty first word included) is an action and
    // returns nothing; any other is a query, run trimmed of blanks, whose rows
    // come back as a recordset. Callers test for "错误" in the status.
    std::unique_ptr<Recordset> runSql(const QString& sql, QString& status);

private:
    template <typename T>
    T closedOnFailure(T result);

    QString path_;
    int busyTimeout_ = 5000;
    int writePauses_ = 0;
    std::shared_ptr<Connection> connection_;
};

// True when a status text reports a failure.
inline bool IsFailure(const QString& status) { return status.contains(QStringLiteral("错误")); }

}  // namespace store
