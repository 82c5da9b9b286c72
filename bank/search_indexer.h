#pragma once

#include <QObject>

class QThread;

namespace bank {

// Keeps the search index current in a thread of its own, on a connection of
// its own: it takes the questions queued for the index (by whichever program
// changed them) in small transactions, so that the windows' clicks and paints
// cost what they cost without it and no search waits for a long build. It
// starts a moment after the window appears, so the first paint is not delayed,
// and stops with its owner. Until the queue is empty, searches read the queued
// questions as they are.
class SearchIndexer : public QObject {
    Q_OBJECT
public:
    // Indexes the bank at `bankPath`.
    SearchIndexer(const QString& bankPath, QObject* parent, int startAfterMs = 1000);
    ~SearchIndexer() override;

private:
    QThread* thread_ = nullptr;
};

}  // namespace bank
