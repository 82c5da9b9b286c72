#include "widgets/copy_guard.h"

#include <QEvent>
#include <QMimeData>

namespace widgets {
namespace {

// Swallows the events through which keys, menus and drops would reach the box.
class CopyGuardFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // Claim the key so no shortcut elsewhere acts on it, then drop it.
                event->accept();
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::InputMethod:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

GuardedTextBox::GuardedTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

QMimeData* GuardedTextBox::createMimeDataFromSelection() const {
    if (guarded_) return new QMimeData;
    return QPlainTextEdit::createMimeDataFromSelection();
}

bool GuardedTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return !guarded_ && QPlainTextEdit::canInsertFromMimeData(source);
}

void GuardedTextBox::insertFromMimeData(const QMimeData* source) {
    if (!guarded_) QPlainTextEdit::insertFromMimeData(source);
}

void GuardedTextBox::mousePressEvent(QMouseEvent* event) {
    // A press inside the selection would start dragging the text out; a guarded
    // box drops the old selection first, so the press starts a new one.
    if (guarded_ && textCursor().hasSelection()) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QPlainTextEdit::mousePressEvent(event);
}

void GuardedTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void ApplyCopyGuard(GuardedTextBox* box) {
    if (box->isGuarded()) return;
    box->setGuarded(true);
    box->setReadOnly(true);
    box->setUndoRedoEnabled(false);
    box->setAcceptDrops(false);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* filter = new CopyGuardFilter(box);
    box->installEventFilter(filter);
    box->viewport()->installEventFilter(filter);
}

}  // namespace widgets
