#pragma once

#include <QAbstractListModel>

namespace exampad {

// The entries of the page chooser: "1" to "n" for a chapter of n pages, made
// when the list asks for them, or the one entry "0" for an empty chapter. A
// 50,000-question chapter has 16,667 pages; filling them as items would cost
// more than the page itself.
class PageNumberModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // n pages, or none (the entry "0").
    void setPages(int pages);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The row of the entry for `page`, or -1 when there is none.
    int rowOfPage(int page) const;

private:
    int pages_ = 0;
    bool empty_ = true;  // no entries at all before the first chapter
};

}  // namespace exampad
