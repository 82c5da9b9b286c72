#pragma once

#include <QAbstractListModel>
#include <vector>

#include "bank/wrong_book.h"

namespace exampad {

// One of the book's hidden data columns (List1 to List5) as a view of the
// window's entries: its lines are made when asked for, so a book of 80,000
// entries costs no item per line and column.
class BookColumn : public QAbstractListModel {
public:
    enum class Field { ChapterName, Type, Number, TimesWrong, ChapterId };

    BookColumn(const std::vector<bank::BookEntry>& entries, Field field, QObject* parent)
        : QAbstractListModel(parent), entries_(entries), field_(field) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Around a change of the whole list, and of one removed line.
    void beginReload() { beginResetModel(); }
    void endReload() { endResetModel(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }

private:
    const std::vector<bank::BookEntry>& entries_;
    Field field_;
};

}  // namespace exampad
