#include "store/connection.h"

#include "store/learning_schema.h"

#include "store/codec.h"
#include "store/statement.h"

#include <sqlite3.h>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <limits>

#include <QHash>
#include "store/journal_tag.h"

namespace store {
namespace {

QString keyFor(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

QString messageOf(sqlite3* db) {
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
}

// scramble(text): the codec, unit for unit on UTF-16 text; NULL stays NULL.
void scrambleFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* units = static_cast<const char16_t*>(sqlite3_value_text16(arguments[0]));
    const int bytes = sqlite3_value_bytes16(arguments[0]);
    QString text = QString::fromUtf16(units, bytes / 2);
    text = Scramble(text);
    sqlite3_result_text16(context, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// Whether the seven tables every bank has are there (names without regard to case).
bool hasBankTables(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int found = 0;
    if (sqlite3_prepare_v2(
            db,
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name)"
            " IN ('zjinfo', 'tminfo', 'kcname', 'errinfo', 'ctmb', 'kscj', 'mybook')",
            -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        found = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return found == 7;
}

// A bank gets an id of its own at its first open (a blank copy has none), so
// that the journal of an interrupted write names the file it belongs to. A
// bank that cannot be written keeps none; it gets no journal either.
void giveBankItsId(sqlite3* db, int busyTimeout) {
    sqlite3_stmt* statement = nullptr;
    int id = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        id = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    if (id != 0) return;
    const int newId = int(QRandomGenerator::system()->bounded(1, std::numeric_limits<int>::max()));
    const QByteArray sql = "PRAGMA application_id = " + QByteArray::number(newId);
    // Not worth a wait: while another program writes, the next opening tries again.
    sqlite3_busy_timeout(db, 0);
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, busyTimeout);
}

}  // namespace

Connection::Connection(sqlite3* db, QString path)
    : db_(db), path_(std::move(path)), identity_(IdentityOf(path_)) {
    // Connections are opened on more than one thread (the search index has its own).
    static std::atomic<quint64> openings = 0;
    serial_ = ++openings;
}

Connection::~Connection() {
    statements_.clear();  // finalized before the database closes
    sqlite3_close_v2(db_);
}

Statement& Connection::cached(const QString& sql) {
    auto& statement = statements_[sql];
    if (!statement) statement = std::make_shared<Statement>(db_, sql);
    statement->reset();
    return *statement;
}

void Connection::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

bool Connection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

QString Connection::lastErrorText() const { return messageOf(db_); }

Result<std::shared_ptr<Connection>> Connection::Open(const QString& path, int busyTimeout) {
    const QString key = keyFor(path);
    if (const QString reason = ReasonNotToOpen(key); !reason.isEmpty()) {
        return Fail(Failure::OfEngine(reason));
    }
    InstallJournalTagging();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(key.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = CannotOpenMessage(key, messageOf(db));
        sqlite3_close_v2(db);
        return Fail(Failure::OfEngine(why));
    }
    sqlite3_busy_timeout(db, busyTimeout);
    // Reading the schema proves the file is a database before anyone relies on it.
    char* message = nullptr;
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) !=
        SQLITE_OK) {
        const QString why =
            CannotOpenMessage(key, QString::fromUtf8(message ? message : sqlite3_errmsg(db)));
        sqlite3_free(message);
        sqlite3_close_v2(db);
        return Fail(Failure::OfEngine(why));
    }
    // A database without the bank's tables is somebody else's file: nothing
    // (no migration, no index) may be written into it.
    if (!hasBankTables(db)) {
        sqlite3_close_v2(db);
        return Fail(Failure::OfEngine(NotABankMessage(key)));
    }
    // The rollback journal, set explicitly so that a bank left in WAL mode by an
    // older copy turns back: it leaves no file beside the bank after a commit,
    // so copying the blank bank over tk.mdb empties it cleanly, and it reads a
    // bank in a read-only folder.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    giveBankItsId(db, busyTimeout);
    // Room for the pages of a whole import or hand-in, so a long transaction
    // does not spill to the file and read it back.
    sqlite3_exec(db, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
    // The codec as an SQL function of this connection only (never stored in
    // the schema), so set-wise statements can compare decoded answers.
    sqlite3_create_function_v2(db, "scramble", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                               &scrambleFunction, nullptr, nullptr, nullptr);

    const bool learning = MigrateLearningTables(db);
    auto connection = std::shared_ptr<Connection>(new Connection(db, key));
    connection->learningTables_ = learning;
    return connection;
}

}  // namespace store
