#include "bank/search_indexer.h"

#include <QThread>
#include <QTimer>

#include "bank/search.h"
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

    std::shared_ptr<store::Connection> get() {
        if (connection_ && connection_->stillAtItsPath()) return connection_;
        // Never waits for the bank: another program's work goes first. A file
        // the programs would refuse (a stray journal beside it) is left to them.
        auto opened = store::Connection::Open(path_, 0);
        connection_ = opened ? *opened : nullptr;
        if (!connection_ || !connection_->hasLearningTables()) {
            connection_.reset();
            return nullptr;
        }
        return connection_;
    }

private:
    QString path_;
    std::shared_ptr<store::Connection> connection_;
};

void indexWhileRunning(const QString& bankPath) {
    OwnConnection connection(bankPath);
    while (!QThread::currentThread()->isInterruptionRequested()) {
        const auto db = connection.get();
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

SearchIndexer::SearchIndexer(const QString& bankPath, QObject* parent, int startAfterMs)
    : QObject(parent) {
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
