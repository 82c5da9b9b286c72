#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "store/failure.h"

namespace store {

class Connection;
class Database;
class Statement;

// Appends many rows with the same fields to one table of the bank through one
// prepared statement: what a bulk import needs, many times faster than adding
// rows one by one through a recordset.
class RowAppender {
public:
    RowAppender(Database& db, const QString& table, const QStringList& fields);
    ~RowAppender();
    RowAppender(const RowAppender&) = delete;
    RowAppender& operator=(const RowAppender&) = delete;

    // What keeps it from appending (the bank cannot be opened, the table or a
    // field does not exist), if anything.
    const std::optional<Failure>& failure() const { return failure_; }

    // One value per field, in the order given to the constructor.
    Done append(const std::vector<QVariant>& values);

private:
    std::shared_ptr<Connection> connection_;
    std::unique_ptr<Statement> insert_;
    std::optional<Failure> failure_;
};

}  // namespace store
