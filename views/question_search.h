#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "bank/search.h"

class QWidget;

namespace services {
struct Services;
}
namespace widgets {
class SearchStrip;
}

namespace views {

// The search of the bank's questions behind a window's search strip: keeps
// the search index current in the background, searches once the user pauses
// typing, lists what was found (a failure in the error box) and says which
// question the user chose.
class QuestionSearch : public QObject {
    Q_OBJECT
public:
    QuestionSearch(services::Services& services, widgets::SearchStrip* strip, QWidget* window);

    // Called before results are shown, where the window places them anew.
    std::function<void()> beforeResults;

signals:
    void chosen(const bank::Found& found);

private:
    void search(const QString& text);
    void choose(int row);

    services::Services& services_;
    widgets::SearchStrip* strip_;
    QWidget* window_;
    std::vector<bank::Found> found_;  // the results listed
};

}  // namespace views
