#pragma once

#include <QObject>

class QTimer;

namespace bank {

// Keeps the search index current while the program is idle: a few hundred
// questions at a time, so an import (by this program or another), a bank from
// before the index, or one changed by an older copy of the programs becomes
// fast to search without anybody waiting for a long build. Until the index is
// complete, searches read the questions instead. Skips its turn while a piece
// of work holds the bank (a transaction or paused writes); once complete it
// only looks now and then whether the bank changed.
class SearchIndexer : public QObject {
    Q_OBJECT
public:
    explicit SearchIndexer(QObject* parent);

private:
    void step();
    QTimer* timer_;
};

}  // namespace bank
