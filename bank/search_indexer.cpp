#include "bank/search_indexer.h"

#include <QTimer>

#include "bank/learning.h"
#include "bank/search.h"
#include "store/store.h"

namespace bank {
namespace {

constexpr int kQuestionsPerStep = 500;   // about 50 ms of work
constexpr int kBuildingInterval = 20;    // ms between steps while building
constexpr int kWatchingInterval = 2000;  // ms between looks once complete
constexpr int kRetryInterval = 10000;    // ms before trying again after a failure

}  // namespace

SearchIndexer::SearchIndexer(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    timer_->setInterval(kBuildingInterval);
    connect(timer_, &QTimer::timeout, this, &SearchIndexer::step);
    timer_->start();
}

void SearchIndexer::step() {
    if (store::WritesArePaused()) return;
    QString error;
    auto connection = store::Connection::ForFile(store::ConnString(), &error);
    if (!connection || connection->inTransaction()) return;
    // A bank without the learning tables (one that cannot be written) has no
    // index: searches read the questions, as they do until it is complete.
    if (!connection->hasLearningTables()) {
        timer_->stop();
        return;
    }
    // Once complete, a cheap look now and then catches what another program
    // (the editor's import, an older copy) adds.
    const auto complete = SearchIndexComplete();
    if (!complete) {
        timer_->setInterval(kRetryInterval);
    } else if (*complete) {
        timer_->setInterval(kWatchingInterval);
    } else {
        const auto built = UpdateSearchIndex(kQuestionsPerStep);
        timer_->setInterval(built ? kBuildingInterval : kRetryInterval);
    }
}

}  // namespace bank
