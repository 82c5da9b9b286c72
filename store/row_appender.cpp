/*
 * Opens the bank's connection once and prepares one INSERT with a placeholder per field; append
 * resets, binds and steps it for each row. A failure, either from the constructor or from an
 * append, is kept in failure_, and every later append returns it without running the statement.
 */
#include "store/row_appender.h"

#include "store/connection.h"
#include "store/database.h"
#include "store/statement.h"

namespace store {

RowAppender::RowAppender(Database& db, const QString& table, const QStringList& fields) {
    auto connection = db.connection();
    if (!connection) {
        failure_ = connection.error();
        return;
    }
    connection_ = std::move(*connection);
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    insert_ = std::make_unique<Statement>(connection_->handle(),
                                          QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(table, fields.join(u','), marks.join(u',')));
    // A missing table or field shows up here, when the statement is prepared.
    if (!insert_->ok()) failure_ = Failure::OfEngine(insert_->error());
}

RowAppender::~RowAppender() = default;

Done RowAppender::append(const std::vector<QVariant>& values) {
    if (failure_) return Fail(*failure_);
    // Reset also clears the previous row's bindings, so if fewer values are given, the remaining
    // placeholders are null.
    insert_->reset();
    for (size_t i = 0; i < values.size(); ++i) insert_->bind(int(i + 1), values[i]);
    insert_->step();
    if (insert_->ok()) return {};
    failure_ = Failure::OfEngine(insert_->error());
    return Fail(*failure_);
}

}  // namespace store
