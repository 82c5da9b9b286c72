#include "bank/search_indexer.h"

#include <sqlite3.h>

#include <QThread>
#include <QTimer>

#include "bank/search.h"
#include "store/journal_tag.h"
#include "store/store.h"

namespace bank {
namespace {

constexpr int kQuestionsPerStep = 200;   // a transaction of a few milliseconds
constexpr int kPauseBetweenSteps = 15;   // ms, so others take the bank in between
constexpr int kWatchingInterval = 1000;  // ms between looks at an empty queue
constexpr int kRetryInterval = 500;      // ms after the bank was busy or failed

// Sleeps in short pieces, so the owner's stop is not kept waiting.
void pause(int ms) {
    for (int slept = 0; slept < ms && !QThread::currentThread()->isInterruptionRequested();
         slept += 20) {
        QThread::msleep(std::min(20, ms - slept));
    }
}

// The indexing thread's own connection to the bank, opened when the bank
// carries the queue (a bank that cannot be written has none) and again when
// the file at the path was replaced.
class OwnConnection {
public:
    explicit OwnConnection(QString path) : path_(std::move(path)) {}
    ~OwnConnection() { close(); }

    sqlite3* get() {
        if (db_ && store::IdentityOf(path_) == identity_) return db_;
        close();
        // A file the programs would refuse (a stray journal beside it) is left to them.
        if (!store::ReasonNotToOpen(path_).isEmpty()) return nullptr;
        store::InstallJournalTagging();
        if (sqlite3_open_v2(path_.toUtf8().constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            close();
            return nullptr;
        }
        identity_ = store::IdentityOf(path_);
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        // Never waits for the bank: another program's work goes first.
        sqlite3_busy_timeout(db_, 0);
        sqlite3_stmt* probe = nullptr;
        const bool queued =
            sqlite3_prepare_v2(db_, "SELECT 1 FROM search_queue", -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        if (!queued) close();
        return db_;
    }

private:
    void close() {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    QString path_;
    sqlite3* db_ = nullptr;
    store::FileIdentity identity_;
};

void indexWhileRunning(const QString& bankPath) {
    OwnConnection connection(bankPath);
    while (!QThread::currentThread()->isInterruptionRequested()) {
        sqlite3* db = connection.get();
        if (!db) {
            pause(kWatchingInterval * 5);
            continue;
        }
        const auto taken = IndexQueuedOn(db, kQuestionsPerStep);
        if (!taken) {
            pause(kRetryInterval);
        } else {
            pause(*taken > 0 ? kPauseBetweenSteps : kWatchingInterval);
        }
    }
}

}  // namespace

SearchIndexer::SearchIndexer(QObject* parent, int startAfterMs) : QObject(parent) {
    const QString bankPath = store::ConnString();
    QTimer::singleShot(startAfterMs, this, [this, bankPath] {
        thread_ = QThread::create([bankPath] { indexWhileRunning(bankPath); });
        thread_->start(QThread::LowPriority);
    });
}

SearchIndexer::~SearchIndexer() {
    if (!thread_) return;
    thread_->requestInterruption();
    thread_->wait();
    delete thread_;
}

}  // namespace bank
