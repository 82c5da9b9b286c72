#include "store/failure.h"

namespace store {

namespace {

// SQLite's own words for SQLITE_BUSY and SQLITE_LOCKED: every engine failure
// reaches the store as its message.
bool saysBusy(const QString& text) {
    return text.contains(QLatin1String("database is locked")) ||
           text.contains(QLatin1String("database table is locked"));
}

}  // namespace

Failure Failure::OfEngine(const QString& description) {
    return Failure{QStringLiteral("查询错误: ") + description,
                   saysBusy(description) ? FailureKind::Busy : FailureKind::Engine};
}

Failure Failure::OfReplacedBank(const QString& message) {
    return Failure{QStringLiteral("查询错误: ") + message, FailureKind::Replaced};
}

}  // namespace store
