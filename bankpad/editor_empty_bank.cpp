// The editor's "清空题库…": empties the bank in place, so that nobody copies a
// blank file over a bank another program is writing.
#include <QDir>

#include "bank/empty_bank.h"
#include "bankpad/editor_window.h"
#include "services/bank_file_lock.h"
#include "store/store.h"

namespace bankpad {

void EditorWindow::emptyBank() {
    const QString bankPath = services_.db.path();
    // Held until the bank is empty: no client starts meanwhile.
    services::BankFileLock noClient(bankPath);
    if (!noClient.acquire(services::BankFileLock::Kind::Shared)) {
        services_.dialogs.error(
            this, QStringLiteral("考试软件正在使用这个题库，请先关闭考试软件再清空。"));
        return;
    }
    const auto contents = bank::CountBankContents(services_.db);
    if (!contents) {
        services_.dialogs.error(this, contents.error().text);
        return;
    }
    const QString question =
        QStringLiteral(
            "清空题库“%1”将删除：%2 个章节、%3 道题目，学员的答题记录、错题本（%4 条）、"
            "考试成绩（%5 条）和记事本（%6 条）。删除后不能恢复。\n\n确定要清空题库吗？")
            .arg(QDir::toNativeSeparators(bankPath))
            .arg(contents->chapters)
            .arg(contents->questions)
            .arg(contents->bookEntries)
            .arg(contents->scoreRecords)
            .arg(contents->notes);
    bool keepCourse = true;
    if (services_.dialogs.askWithTick(
            this, question, QStringLiteral("消息询问"), QStringLiteral("保留课程名称"),
            QStringLiteral("EmptyKeepCourse"), keepCourse) != services::Answer::Ok) {
        return;
    }
    if (const auto emptied = bank::EmptyBank(services_.db, keepCourse); !emptied) {
        services_.dialogs.error(this, emptied.error().text);
        return;
    }
    add_zj();
    services_.dialogs.show(this, QStringLiteral("题库已清空。"), QStringLiteral("消息提示"),
                           services::Icon::Information, services::Buttons::Ok);
}

}  // namespace bankpad
