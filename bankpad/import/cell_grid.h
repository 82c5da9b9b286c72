#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <unordered_map>
#include <utility>

namespace bankpad {

// The cells of a worksheet kept by the workbook readers: the first 16 columns
// of the rows that hold something (a sheet may number its rows sparsely, up
// to a million), and the cells that have no value to show.
class CellGrid {
public:
    static constexpr int kColumns = 16;

    int lastRow() const { return lastRow_; }
    QString text(int row, int column) const {
        if (column < 1 || column > kColumns) return {};
        const auto found = rows_.find(row);
        return found == rows_.end() ? QString() : found->second[size_t(column - 1)];
    }
    QString problem(int row, int column) const { return problems_.value(std::pair{row, column}); }

    void set(int row, int column, const QString& text) {
        if (text.isEmpty() || row < 1 || column < 1 || column > kColumns) return;
        rows_[row][size_t(column - 1)] = text;
        lastRow_ = std::max(lastRow_, row);
    }
    void setProblem(int row, int column, const QString& problem) {
        if (row < 1 || column < 1 || column > kColumns) return;
        problems_.insert(std::pair{row, column}, problem);
        rows_[row];  // the row is in use, though the cell shows nothing
        lastRow_ = std::max(lastRow_, row);
    }
    // A cell merged over rows top..bottom shows its text beside each of them
    // (a chapter name over its questions): the empty cells below take it.
    void fillMergedDown(int top, int bottom, int column) {
        if (top < 1 || bottom <= top || column < 1 || column > kColumns) return;
        const QString shown = text(top, column);
        if (shown.isEmpty()) return;
        for (int row = top + 1; row <= std::min(bottom, lastRow_); ++row) {
            QString& below = rows_[row][size_t(column - 1)];
            if (below.isEmpty()) below = shown;
        }
    }
    void clear() {
        rows_.clear();
        problems_.clear();
        lastRow_ = 0;
    }

private:
    std::unordered_map<int, std::array<QString, kColumns>> rows_;
    QHash<std::pair<int, int>, QString> problems_;
    int lastRow_ = 0;
};

}  // namespace bankpad
