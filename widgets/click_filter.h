#pragma once

#include <QObject>

namespace widgets {

// Counts clicks on a widget the way a desktop control does: a left-button
// release inside the widget is one click, and a double click is that first
// click followed by `doubleClicked`, never a second click (Qt delivers a double
// click as press, release, double-click, release).
class ClickFilter : public QObject {
    Q_OBJECT
public:
    // Watches `area` (a widget, or the viewport of a scroll area).
    explicit ClickFilter(QWidget* area);

signals:
    void clicked();
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* area_;
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace widgets
