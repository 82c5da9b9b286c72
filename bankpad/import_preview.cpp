#include "bankpad/import_preview.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/push_button.h"

namespace bankpad {
namespace {

// The plan's rows as a table made on demand: a sheet of 50,000 rows shows at
// once. The last line tells where the import stops when rows follow.
class PreviewRows : public QAbstractTableModel {
public:
    PreviewRows(const ImportPlan& plan, QObject* parent)
        : QAbstractTableModel(parent), plan_(plan) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid()) return 0;
        return int(plan_.rows.size()) + (plan_.rowsLeftBelow > 0 ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 6;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char16_t* const titles[] = {u"行号", u"章节", u"题型",
                                                 u"答案", u"分值", u"问题"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 5)
            return QAbstractTableModel::headerData(section, orientation, role);
        return QString::fromUtf16(titles[section]);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        if (size_t(index.row()) >= plan_.rows.size()) return stopLine(index.column());
        const PlannedRow& row = plan_.rows[size_t(index.row())];
        switch (index.column()) {
            case 0:
                return row.row;
            case 1:
                return row.newChapter ? row.chapterName + QStringLiteral("（新建）")
                                      : row.chapterName;
            case 2:
                return row.type.isEmpty() ? QStringLiteral("（无）") : row.type;
            case 3:
                return row.answerLetters;
            case 4:
                return row.points;
            default:
                return row.problems.join(QStringLiteral("；"));
        }
    }

private:
    QVariant stopLine(int column) const {
        if (column == 0) return plan_.stopRow;
        if (column != 5) return {};
        return QStringLiteral("题干为空：导入到此为止，其后还有 %1 行内容不会导入")
            .arg(plan_.rowsLeftBelow);
    }
    const ImportPlan& plan_;
};

}  // namespace

ImportPreview::ImportPreview(const ImportPlan& plan, QWidget* parent)
    : QDialog(parent), plan_(plan) {
    setObjectName(QStringLiteral("ImportPreview"));
    setWindowTitle(QStringLiteral("导入预览"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("PreviewSummary"));
    auto* table = new QTableView(this);
    table->setObjectName(QStringLiteral("PreviewRows"));
    table->setModel(new PreviewRows(plan, table));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(1, 220);
    skipExisting_ = new QCheckBox(QStringLiteral("跳过题库中已有的题目"), this);
    skipExisting_->setObjectName(QStringLiteral("SkipExisting"));
    skipExisting_->setChecked(true);
    auto* importButton = new widgets::PushButton(QStringLiteral("导入"), this);
    importButton->setObjectName(QStringLiteral("PreviewImport"));
    auto* cancel = new widgets::PushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("PreviewCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(skipExisting_);
    buttons->addStretch();
    buttons->addWidget(importButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    const auto showSummary = [this] {
        summary_->setText(plan_.summary(skipExisting_->isChecked()));
    };
    showSummary();
    connect(skipExisting_, &QCheckBox::toggled, this, showSummary);
    connect(importButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ImportPreview::skipQuestionsInBank() const { return skipExisting_->isChecked(); }

}  // namespace bankpad
