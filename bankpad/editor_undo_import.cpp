// The editor's "撤销导入…": the imports listed newest first, the newest undone
// after a question naming what goes.
#include <QFileInfo>
#include <QPlainTextEdit>

#include "bank/import_history.h"
#include "bankpad/editor_window.h"

namespace bankpad {
namespace {

// At most ten imports are listed; a longer history ends with an ellipsis line.
constexpr int kImportsListed = 10;

// For example "1. <time>  bank.xlsx  新增 12 题": only the file name of the stored path, and both
// strings are passed in one arg call so a '%' in either is not read as a placeholder.
QString importLine(int n, const bank::ImportRecord& record) {
    return QStringLiteral("%1. %2  %3  新增 %4 题")
        .arg(n)
        .arg(record.importedAt, QFileInfo(record.file).fileName())
        .arg(record.rowsAdded);
}

}  // namespace

// Lists the import history, asks whether to undo the newest one with the counts from
// WhatUndoTakes, then undoes only that import; any failing step shows its error and stops.
void EditorWindow::undoImport() {
    const auto history = bank::ImportHistory(services_.db);
    if (!history) {
        services_.dialogs.error(this, history.error().text);
        return;
    }
    if (history->empty()) {
        services_.dialogs.show(this, QStringLiteral("没有可以撤销的导入。"),
                               QStringLiteral("消息提示"), services::Icon::Information,
                               services::Buttons::Ok);
        return;
    }
    // ImportHistory lists the newest first, so front() is the only import offered for undoing.
    const bank::ImportRecord& newest = history->front();
    const auto takes = bank::WhatUndoTakes(services_.db, newest);
    if (!takes) {
        services_.dialogs.error(this, takes.error().text);
        return;
    }
    QStringList lines{QStringLiteral("题库的导入记录（最新的在前）：")};
    for (int i = 0; i < int(history->size()) && i < kImportsListed; ++i)
        lines << importLine(i + 1, (*history)[size_t(i)]);
    if (int(history->size()) > kImportsListed) lines << QStringLiteral("……");
    lines << QString()
          << QStringLiteral(
                 "撤销最近一次导入（%1）将删除它导入的 %2 道题目及学员在这些题目上的 "
                 "%3 条记录（错题、重做、答题记录、已掌握），删除它新建的 %4 个章节，"
                 "恢复 %5 道题目原来的题号和它更正的 %6 道题目原来的内容。确定要撤销吗？")
                 .arg(QFileInfo(newest.file).fileName())
                 .arg(takes->questions)
                 .arg(takes->learnerRows)
                 .arg(takes->chapters)
                 .arg(takes->renumbered)
                 .arg(takes->corrected);
    // Cancel leaves the bank as it was.
    if (services_.dialogs.show(this, lines.join(u'\n'), QStringLiteral("消息询问"),
                               services::Icon::Question,
                               services::Buttons::OkCancel) != services::Answer::Ok) {
        return;
    }
    if (const auto undone = bank::UndoImport(services_.db, newest); !undone) {
        services_.dialogs.error(this, undone.error().text);
        return;
    }
    // As after an import, the stem is cleared and add_zj is called once the undo has succeeded.
    stem_->clear();
    add_zj();
    services_.dialogs.show(this, QStringLiteral("已撤销这次导入。"), QStringLiteral("消息提示"),
                           services::Icon::Information, services::Buttons::Ok);
}

}  // namespace bankpad
