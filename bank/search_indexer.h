#pragma once

#include <QObject>

class QTimer;

namespace bank {

// Builds the search index bit by bit while the program is idle, a few hundred
// questions at a time, so a bank from before the index (or changed by an
// older copy of the programs) becomes fast to search without a long wait.
// Until it is complete, searches read the questions instead. Skips its turn
// while a piece of work holds the bank (a transaction or paused writes).
class SearchIndexer : public QObject {
    Q_OBJECT
public:
    explicit SearchIndexer(QObject* parent);

private:
    void step();
    QTimer* timer_;
};

}  // namespace bank
