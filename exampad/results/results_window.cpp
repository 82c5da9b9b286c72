/*
 * Shows a mock exam's results next to the history of all score records. The constructor builds the
 * controls, copies the setup into current_ and the boxes, and then loads the history into the nine
 * lists and the chart. showResult fills in the obtained points, the score and the verdict
 * afterwards. current_ feeds the export header, and exitClient closes the main window before
 * finishing this dialog.
 */
#include "exampad/results/results_window.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "bank/score_records.h"
#include "exampad/aids/notebook_window.h"
#include "exampad/results/review_window.h"
#include "exampad/results/score_chart.h"
#include "rules/paper_export.h"
#include "services/control_names.h"
#include "store/store.h"
#include "views/show_failure.h"
#include "widgets/choice_list.h"
#include "widgets/info_dialog.h"
#include "widgets/placement.h"
#include "widgets/push_button.h"

namespace exampad {

ResultsWindow::ResultsWindow(services::Services& services, const ResultsSetup& setup,
                             QWidget* mainWindow, QWidget* parent)
    : widgets::ClosedByProgramDialog(parent), services_(services), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("考试成绩展示【退出系统后到首页点交卷可查看错题】"));
    buildControls();
    current_.name = setup.candidateName;
    // The minutes text gets a 分钟 suffix, so "45" is shown as "45分钟".
    current_.length = setup.minutesText + QStringLiteral("分钟");
    current_.total = setup.paperTotal;
    current_.questions = setup.questionCount;
    nameBox_->setText(current_.name);
    lengthBox_->setText(current_.length);
    totalBox_->setText(current_.total);
    questionsBox_->setText(current_.questions);
    loadHistory();
}

void ResultsWindow::loadHistory() {
    auto records = bank::ScoreRecords(services_.db);
    // On failure the message is shown plainly and every list and the chart stay empty.
    if (!records) {
        services_.dialogs.plain(this, records.error().text);
        return;
    }
    // Every list and the chart take all records at once.
    std::array<QStringList, 9> columns;
    std::vector<double> scores;
    scores.reserve(records->size());
    for (const rules::ScoreRecord& record : *records) {
        // The position in this array picks the list: index 7, the summary line, goes to List8, the
        // only visible list.
        const QString texts[9] = {
            record.questions, record.name,  record.length,   record.total,
            record.obtained,  record.score, record.handedIn, rules::SummaryLine(record),
            record.tag};
        for (size_t i = 0; i < columns.size(); ++i) columns[i] << texts[i];
        // The score text is turned into a number for the chart.
        scores.push_back(store::NumericValue(record.score));
    }
    // Each list receives all of its lines in one addItems call.
    for (size_t i = 0; i < history_.size(); ++i) history_[i]->addItems(columns[i]);
    chart_->addScores(scores);
}

void ResultsWindow::showResult(const QString& obtained, const QString& score) {
    current_.obtained = obtained;
    current_.score = score;
    obtainedBox_->setText(obtained);
    scoreBox_->setText(score);
    scoreLine_->setText(QStringLiteral("按照百分制计算，您的成绩为") + score);
    verdict_->setText(rules::VerdictFor(score));
}

void ResultsWindow::exitClient() {
    if (services_.dialogs.show(this, QStringLiteral("您确定要退出系统吗？"),
                               QStringLiteral("消息提示"), services::Icon::Question,
                               services::Buttons::OkCancel) != services::Answer::Ok) {
        return;
    }
    // mainWindow_ may be null; then only this dialog is finished.
    if (mainWindow_) mainWindow_->close();
    finish();
}

void ResultsWindow::exportPaper() {
    const auto paper = rules::LoadPaper(services_.db);
    if (!paper) {
        views::ShowFailure(services_.dialogs, this, paper.error(),
                           QStringLiteral("导出已停止，没有写入任何文件。"));
        return;
    }
    // A paper with no questions ends the export without any message.
    if (paper->empty()) return;
    // The header comes from current_, so the obtained points and score are empty unless showResult
    // ran first.
    const rules::ScoreRecord& shown = current_;
    const rules::ExportHeader header{shown.name,  shown.length,   shown.questions,
                                     shown.total, shown.obtained, shown.score};
    // The documents go beside the bank, in the client's working folder.
    const QString folder = services_.db.folder();
    // The clock is passed as a callable, so the writer asks for the time itself.
    const rules::ExportOutcome outcome =
        rules::WriteExportDocuments(folder, header, rules::BuildExportDocuments(*paper),
                                    [this] { return services_.clock.now(); });
    // A non-empty error means the export stopped; the message adds that no export files were left.
    if (!outcome.error.isEmpty()) {
        services_.dialogs.error(
            this, outcome.error + QStringLiteral("\n导出已停止，没有留下任何导出文件。"));
        return;
    }
    // Success is reported in an OK/Cancel box, and the answer is ignored.
    services_.dialogs.show(
        this,
        QStringLiteral("恭喜您导出成功!本次共导出6种模式WORD版试题在本软件同目录文件夹中，"
                       "请根据自己需要选择使用"),
        QStringLiteral("提醒:本次共导出6种模式WORD版试题"), services::Icon::Question,
        services::Buttons::OkCancel);
}

void ResultsWindow::openReview() {
    ReviewWindow review(services_, this);
    // The review runs only if its constructor loaded a non-empty paper and set ready.
    if (review.ready()) review.exec();
}

}  // namespace exampad
