#include "widgets/choice_list.h"

#include <QKeyEvent>

namespace widgets {

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        clickedThisRelease_ = true;
        emit chosen(row(item));
    });
}

void ChoiceList::focusInEvent(QFocusEvent* event) {
    // Qt makes the first line current when a list without one gets the focus;
    // a desktop list box shows no choice until the user makes one.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (choosesOnReturn_ && currentRow() >= 0) emit chosen(currentRow());
        return;
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (!choosesOnReturn_ && currentRow() != before && currentRow() >= 0) emit chosen(currentRow());
}

void ChoiceList::mousePressEvent(QMouseEvent* event) {
    rowAtPress_ = currentRow();
    QListWidget::mousePressEvent(event);
}

void ChoiceList::mouseReleaseEvent(QMouseEvent* event) {
    clickedThisRelease_ = false;
    QListWidget::mouseReleaseEvent(event);
    // Dragging over the lines moves the choice without a click on one line.
    if (!clickedThisRelease_ && currentRow() != rowAtPress_ && currentRow() >= 0) {
        emit chosen(currentRow());
    }
    clickedThisRelease_ = false;
    // The release that ends a double click comes without a press of its own.
    rowAtPress_ = currentRow();
}

}  // namespace widgets
