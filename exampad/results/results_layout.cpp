// The results window's controls and where they sit.
#include "exampad/results/results_window.h"

#include "exampad/aids/stats_window.h"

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
namespace {

using services::Indexed;

// Creates a push button owned by `parent`, with a UTF-8 caption, a Latin-1 object name and a fixed
// geometry.
QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* result = new widgets::PushButton(QString::fromUtf8(caption), parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(place);
    return result;
}

const char* const kHowToSeeWrongQuestions =
    "<h3>如何查看练习或考试中的错题</h3><ol>"
    "<li>点“点此退出系统并离开考场”回到练习界面（重新打开考试软件即可）。</li>"
    "<li>"
    "在练习界面点“练习交卷”，选择“确定”：软件逐个章节收集答错的题目，放入错题本，并清空本次答题记录"
    "。</li>"
    "<li>选择“取消”则不收集，只查看以前的错题。</li>"
    "<li>"
    "错题本中点选一条记录，可看到题目、您的答案（红色）、正确答案（蓝色）和解析；双击题目可放大阅读"
    "。</li>"
    "</ol><p>模拟考试中的作答与练习共用答题记录，交卷后再做练习交卷，考试中的错题也会收进错题本。</"
    "p>";

const char* const kAbout =
    "<h3>通用考试软件</h3><p>章节练习、错题本、模拟考试、成绩记录、试卷导出与回看、记事本。</p>"
    "<p>题库由题库编辑器从电子表格模板导入；成绩记录保存在题库文件 tk.mdb 中。</p>";

}  // namespace

void ResultsWindow::buildControls() {
    // Each row gives the Text1 index for the box, the member pointer that receives the box, the
    // Label1 index for the caption, the caption text, two left edges, the box width and the top,
    // all in twips. The Text1 and Label1 indexes differ in the score row (6 and 9).
    const struct {
        int box;
        QLineEdit* ResultsWindow::*member;
        int label;
        const char* caption;
        int captionLeft;
        int boxLeft;
        int width;
        int top;
    } fields[] = {{0, &ResultsWindow::nameBox_, 0, "考生姓名", 120, 1680, 2055, 120},
                  {2, &ResultsWindow::lengthBox_, 2, "考试时间", 120, 1680, 2055, 840},
                  {3, &ResultsWindow::totalBox_, 3, "抽题总分", 120, 1680, 2055, 1560},
                  {5, &ResultsWindow::obtainedBox_, 5, "考生得分", 3840, 5280, 1695, 120},
                  {6, &ResultsWindow::scoreBox_, 9, "得分概率", 3840, 5280, 1695, 840},
                  {4, &ResultsWindow::questionsBox_, 4, "抽题总数", 3840, 5280, 1695, 1560}};
    // Each row creates a caption label 1500 twips wide and a read-only box at the same top, both
    // 495 twips high.
    for (const auto& field : fields) {
        auto* caption = new QLabel(QString::fromUtf8(field.caption), this);
        caption->setObjectName(Indexed("Label1", field.label));
        caption->setGeometry(widgets::TwipsRect(field.captionLeft, field.top, 1500, 495));
        auto* box = new QLineEdit(this);
        box->setObjectName(Indexed("Text1", field.box));
        box->setReadOnly(true);
        box->setGeometry(widgets::TwipsRect(field.boxLeft, field.top, field.width, 495));
        // The member pointer stores the box in its field; for example, the first row sets
        // nameBox_.
        this->*field.member = box;
    }
    scoreLine_ = new QLabel(this);
    scoreLine_->setObjectName(QStringLiteral("Label2"));
    scoreLine_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    scoreLine_->setGeometry(widgets::TwipsRect(7080, 120, 8055, 495));
    // The verdict button starts with no caption; showResult later sets its text from the score.
    verdict_ = button(this, "Command2", "", widgets::TwipsRect(7080, 720, 8055, 975));
    QFont bold = verdict_->font();
    bold.setBold(true);
    bold.setPointSize(12);
    verdict_->setFont(bold);
    auto* exit = button(this, "Command1", "点此退出系统并离开考场",
                        widgets::TwipsRect(7080, 1800, 8055, 975));
    auto* notebook = button(this, "Command7", "我的记事本", widgets::TwipsRect(0, 2160, 3400, 615));
    auto* stats =
        button(this, "CommandStats", "学习统计", widgets::TwipsRect(3500, 2160, 3475, 615));
    auto* exportPaper = button(
        this, "Command3", "导出WORD版随机试卷【一键可导出6种模式试卷，存放于本文件同目录文件夹内】",
        widgets::TwipsRect(0, 2880, 15135, 615));
    auto* review =
        button(this, "Command8", "试卷回看点此【查看刚才考试试卷，黄色部分为错题，其它为答对试题】",
               widgets::TwipsRect(0, 3600, 9615, 735));
    auto* wrongQuestions = button(this, "Command4", "查看所有练习或考试错题",
                                  widgets::TwipsRect(9720, 3600, 3375, 735));
    auto* about =
        button(this, "Command9", "版权与广告", widgets::TwipsRect(13200, 3600, 1935, 735));

    // All nine lists share one place. loadHistory fills them in parallel, one record field per
    // list, so line i of every list belongs to record i.
    for (int i = 0; i < 9; ++i) {
        auto* list = new widgets::ChoiceList(this);
        list->setObjectName(QStringLiteral("List%1").arg(i + 1));
        list->setGeometry(widgets::TwipsRect(0, 4560, 15255, 3600));
        list->setUniformItemSizes(true);  // long histories lay out at once
        if (i != 7) list->hide();         // only List8, the summary lines, is seen
        history_[size_t(i)] = list;
    }
    // The chart sits under the lists and receives one score per history record.
    chart_ = new ScoreChart(this);
    chart_->setObjectName(QStringLiteral("ScoreChart"));
    chart_->setGeometry(widgets::TwipsRect(0, 8200, 15255, 2100));
    // The window keeps the fixed design size of 15255 by 10400 twips.
    const QRect inside = widgets::TwipsRect(0, 0, 15255, 10400);
    setFixedSize(inside.size());

    connect(exit, &QPushButton::clicked, this, &ResultsWindow::exitClient);
    // Each click opens a new modal notebook window on the same services.
    connect(notebook, &QPushButton::clicked, this,
            [this] { NotebookWindow(services_, this).exec(); });
    connect(stats, &QPushButton::clicked, this, [this] { OpenStats(services_, this); });
    connect(exportPaper, &QPushButton::clicked, this, &ResultsWindow::exportPaper);
    connect(review, &QPushButton::clicked, this, &ResultsWindow::openReview);
    // The help dialogs are built fresh on each click and run modally.
    connect(wrongQuestions, &QPushButton::clicked, this, [this] {
        widgets::InfoDialog(QStringLiteral("Form20"), QStringLiteral("查看所有练习或考试错题"),
                            QString::fromUtf8(kHowToSeeWrongQuestions), this)
            .exec();
    });
    connect(about, &QPushButton::clicked, this, [this] {
        widgets::InfoDialog(QStringLiteral("Form23"), QStringLiteral("关于本软件"),
                            QString::fromUtf8(kAbout), this)
            .exec();
    });
}

}  // namespace exampad
