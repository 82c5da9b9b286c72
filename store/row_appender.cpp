#include "store/row_appender.h"

#include "store/connection.h"
#include "store/statement.h"

namespace store {

RowAppender::RowAppender(const QString& table, const QStringList& fields) {
    connection_ = Connection::ForFile(ConnString(), &error_);
    if (!connection_) {
        if (error_.isEmpty()) error_ = QStringLiteral("the bank cannot be opened");
        return;
    }
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    insert_ = std::make_unique<Statement>(connection_->handle(),
                                          QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(table, fields.join(u','), marks.join(u',')));
    if (!insert_->ok()) error_ = insert_->error();
}

RowAppender::~RowAppender() = default;

bool RowAppender::append(const std::vector<QVariant>& values) {
    if (!ok()) return false;
    insert_->reset();
    for (size_t i = 0; i < values.size(); ++i) insert_->bind(int(i + 1), values[i]);
    insert_->step();
    if (insert_->ok()) return true;
    error_ = insert_->error();
    return false;
}

}  // namespace store
