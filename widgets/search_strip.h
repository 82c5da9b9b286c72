#pragma once

#include <QObject>
#include <QRect>
#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

namespace widgets {

class ChoiceList;

// A search box (SearchBox) and, under it while it holds text, the results
// (SearchResults, with their total in SearchTotal). The text, without its
// leading and trailing blanks, is handed on once the user pauses typing; the
// window searches and shows the lines. From the box, Down moves into the
// results, Return chooses the current result (the first when none is), Esc
// empties the box and hides the results; in the results, the arrows move,
// Return chooses and Esc goes back to the box.
class SearchStrip : public QObject {
    Q_OBJECT
public:
    // The strip's height in pixels.
    static constexpr int kHeight = 28;

    explicit SearchStrip(QWidget* window);

    // The box at `box`; the results over the area `results` when shown.
    void place(const QRect& box, const QRect& results);
    void showResults(const QStringList& lines, const QString& total);
    void hideResults();
    QLineEdit* box() const { return box_; }
    // Whether typed text waits for the pause before it is handed on.
    bool settling() const;

signals:
    void textSettled(const QString& text);
    void chosen(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool resultsShown() const;
    void clearSearch();

    QLineEdit* box_;
    QFrame* panel_;
    QLabel* total_;
    ChoiceList* results_;
    QTimer* settle_;
};

}  // namespace widgets
