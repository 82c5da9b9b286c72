#include "bank/search_indexer.h"

#include <QTimer>

#include "bank/search.h"
#include "store/store.h"

namespace bank {
namespace {

constexpr int kQuestionsPerStep = 500;  // about 50 ms of work

}  // namespace

SearchIndexer::SearchIndexer(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    timer_->setInterval(20);
    connect(timer_, &QTimer::timeout, this, &SearchIndexer::step);
    timer_->start();
}

void SearchIndexer::step() {
    if (store::WritesArePaused()) return;
    QString error;
    auto connection = store::Connection::ForFile(store::ConnString(), &error);
    if (!connection || connection->inTransaction()) return;
    auto complete = SearchIndexComplete();
    // A bank without the index, or one it cannot be built in: searches read
    // the questions, as they do until it is complete.
    if (!complete || *complete || !UpdateSearchIndex({}, kQuestionsPerStep)) timer_->stop();
}

}  // namespace bank
