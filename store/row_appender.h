#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace store {

class Connection;
class Statement;

// Appends many rows with the same fields to one table of the bank through one
// prepared statement: what a bulk import needs, many times faster than adding
// rows one by one through a recordset.
class RowAppender {
public:
    RowAppender(const QString& table, const QStringList& fields);
    ~RowAppender();
    RowAppender(const RowAppender&) = delete;
    RowAppender& operator=(const RowAppender&) = delete;

    // False (with error()) when the table or a field does not exist or the bank
    // cannot be opened.
    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    // One value per field, in the order given to the constructor.
    bool append(const std::vector<QVariant>& values);

private:
    std::shared_ptr<Connection> connection_;
    std::unique_ptr<Statement> insert_;
    QString error_;
};

}  // namespace store
