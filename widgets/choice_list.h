#pragma once

#include <QListWidget>

namespace widgets {

// A list box whose choice follows the user, not Qt's current-row changes:
// `chosen` is emitted when the user clicks a line (also the line already
// chosen) or moves to a line with the keyboard. Getting the focus, being
// filled or cleared, and rows set by code choose nothing; code that must run
// the choice calls it itself. Return in the list does nothing and does not
// reach the window.
class ChoiceList : public QListWidget {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget* parent = nullptr);

    // For lists browsed before choosing (search results): keyboard moves
    // only move, and Return chooses the current line.
    void setChoosesOnReturn(bool onReturn) { choosesOnReturn_ = onReturn; }

signals:
    void chosen(int row);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int rowAtPress_ = -1;
    bool clickedThisRelease_ = false;
    bool choosesOnReturn_ = false;
};

}  // namespace widgets
