/*
 * Wires a window's search strip to the bank search. Settled text runs SearchQuestions, the results
 * go back to the strip, and they are kept in found_ so that a chosen row maps to its Found.
 */
#include "views/question_search.h"

#include <QWidget>

#include "bank/search_indexer.h"
#include "services/services.h"
#include "store/database.h"
#include "widgets/search_strip.h"

namespace views {

QuestionSearch::QuestionSearch(services::Services& services, widgets::SearchStrip* strip,
                               QWidget* window)
    : QObject(window), services_(services), strip_(strip), window_(window) {
    // The indexer is parented to this object, so it lives exactly as long as the search.
    new bank::SearchIndexer(services_.db.path(), this);
    connect(strip_, &widgets::SearchStrip::textSettled, this, &QuestionSearch::search);
    connect(strip_, &widgets::SearchStrip::chosen, this, &QuestionSearch::choose);
}

void QuestionSearch::search(const QString& text) {
    found_.clear();
    // found_ is cleared first, so a row chosen after an empty or failed search emits nothing.
    if (text.isEmpty()) return;
    auto results = bank::SearchQuestions(services_.db, text);
    if (!results) {
        services_.dialogs.error(window_, results.error().text);
        return;
    }
    if (beforeResults) beforeResults();
    strip_->showResults(results->lines(), results->totalText());
    found_ = std::move(results->shown);
}

void QuestionSearch::choose(int row) {
    // Rows outside the kept results, including -1, are ignored.
    if (row < 0 || size_t(row) >= found_.size()) return;
    const bank::Found found = found_[size_t(row)];
    emit chosen(found);
}

}  // namespace views
