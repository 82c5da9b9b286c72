#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace widgets {

// A multi-line text box whose text can be guarded against leaving it. Every way
// text leaves a Qt text box (copy keys, the context menu, dragging, and on X11
// the primary selection that a mouse selection fills) asks the box for its
// selection here, which a guarded box answers with nothing.
class GuardedTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GuardedTextBox(QWidget* parent = nullptr);

    bool isGuarded() const { return guarded_; }
    void setGuarded(bool guarded) { guarded_ = guarded; }

signals:
    void doubleClicked();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool guarded_ = false;
};

// Makes a question box display-only: read-only, no keyboard input of any kind
// (so no copy, cut, paste, clear or undo keys), no context menu, nothing dragged
// in or out, nothing given to the clipboard or the selection. The mouse still
// selects, scrolls and double-clicks.
void ApplyCopyGuard(GuardedTextBox* box);

}  // namespace widgets
