/*
 * Gives the page chooser its page numbers, computed from a single count and not stored as items.
 * rowCount and data work out each entry when the view asks for it, and rowOfPage maps a page back
 * to its row. Before setPages there are no entries, zero pages give the one entry "0", and n pages
 * give "1" to "n".
 */
#include "exampad/practice/page_number_model.h"

namespace exampad {

void PageNumberModel::setPages(int pages) {
    beginResetModel();
    pages_ = pages > 0 ? pages : 0;
    empty_ = false;
    endResetModel();
}

int PageNumberModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || empty_) return 0;
    return pages_ > 0 ? pages_ : 1;
}

QVariant PageNumberModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // With 5 pages, row 0 shows "1"; with none, the only row shows "0".
    return QString::number(pages_ > 0 ? index.row() + 1 : 0);
}

int PageNumberModel::rowOfPage(int page) const {
    if (empty_) return -1;
    if (pages_ == 0) return page == 0 ? 0 : -1;
    return page >= 1 && page <= pages_ ? page - 1 : -1;
}

}  // namespace exampad
