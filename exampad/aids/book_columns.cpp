/*
 * Serves one field of each wrong-book entry as the single column of a flat list model. The entries
 * vector is held by reference and never copied, so the owner changes it and must call the
 * begin/end pairs around each change. Lines are built in `data` on request.
 */
#include "exampad/aids/book_columns.h"

namespace exampad {

int BookColumn::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant BookColumn::data(const QModelIndex& index, int role) const {
    // Invalid indexes and rows past the end get an empty value.
    if (!index.isValid() || size_t(index.row()) >= entries_.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const bank::BookEntry& entry = entries_[size_t(index.row())];
    switch (field_) {
        case Field::ChapterName:
            return entry.chapterName;
        case Field::Type:
            return entry.type;
        case Field::Number:
            // Numeric ids and numbers are returned as text.
            return QString::number(entry.number);
        case Field::TimesWrong:
            return entry.timesWrong;
        case Field::ChapterId:
            return QString::number(entry.chapterId);
    }
    // Reached only for a field value outside the enum.
    return {};
}

}  // namespace exampad
