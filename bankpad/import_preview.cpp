/*
 * Previews an import plan in a dialog before it is applied. The dialog has a table model built on
 * demand over the plan's rows, one combo box per source column to change what that column holds,
 * optional sheet and encoding choices, and two skip options. Changing a column box runs the
 * planner again and replaces plan_ in place, which the model reads through a reference. Changing
 * the sheet or the encoding closes the dialog with kReadAgain, and the new choice is left in
 * choice_. The summary is worked out again whenever the plan or a skip option changes.
 */
#include "bankpad/import_preview.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "store/question.h"
#include "widgets/push_button.h"

namespace bankpad {

// The plan's rows as a table made on demand: a sheet of 50,000 rows shows at
// once. The last line tells where the import stops when rows follow.
class PreviewRows : public QAbstractTableModel {
public:
    // Holds a reference, not a copy: remap replaces the dialog's plan_ in place and then calls
    // reset, so the model always reads the current plan.
    PreviewRows(const ImportPlan& plan, QObject* parent)
        : QAbstractTableModel(parent), plan_(plan) {}

    // The plan was made again (another mapping).
    void reset() {
        // Nothing runs between begin and end; the views drop their cached rows and query rowCount
        // and data again against the new plan.
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid()) return 0;
        // One extra row follows the plan's rows when rows are left below the stop: 120 rows with
        // 30 left give 121.
        return int(plan_.rows.size()) + (plan_.rowsLeftBelow > 0 ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 7;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char16_t* const titles[] = {
            u"行号", u"章节", u"题型", u"答案", u"分值", u"问题", u"题目（题干、选项、答案）"};
        // Vertical headers and other roles fall back to the default.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 6)
            return QAbstractTableModel::headerData(section, orientation, role);
        return QString::fromUtf16(titles[section]);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
        // A row past the plan's rows can only be the extra stop line.
        if (size_t(index.row()) >= plan_.rows.size()) {
            return role == Qt::DisplayRole ? stopLine(index.column()) : QVariant();
        }
        const PlannedRow& row = plan_.rows[size_t(index.row())];
        // The whole row as it will be stored, in the tooltip of every cell.
        if (role == Qt::ToolTipRole) return wholeRow(row);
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
            case 5:
                // Problems come first, then notes, in one cell.
                return (row.problems + row.notes).join(QStringLiteral("；"));
            default:
                return row.shortLine();
        }
    }

private:
    static QString wholeRow(const PlannedRow& row) {
        QStringList lines{QStringLiteral("第%1行 %2").arg(row.row).arg(row.chapterName), row.stem};
        // Five option slots, each lettered by its index; blank ones are left out.
        for (int k = 0; k < 5; ++k) {
            if (!row.options[size_t(k)].isEmpty())
                lines << QStringLiteral("%1. %2")
                             .arg(store::kOptionLetters[k])
                             .arg(row.options[size_t(k)]);
        }
        lines << QStringLiteral("答案：%1（%2）").arg(row.answerLetters, row.type);
        if (!row.problems.isEmpty()) lines << row.problems.join(QStringLiteral("；"));
        return lines.join(u'\n');
    }
    QVariant stopLine(int column) const {
        // The stop line shows the row where reading stopped in column 0 and the count of rows left
        // in column 5; the other cells are blank.
        if (column == 0) return plan_.stopRow;
        if (column != 5) return {};
        return QStringLiteral("题干为空：导入到此为止，其后还有 %1 行内容不会导入")
            .arg(plan_.rowsLeftBelow);
    }
    const ImportPlan& plan_;
};

// The dialog owns the plan, which it takes by value. mapping_ starts from the header reading, and
// a first row of 1 means the sheet has no header row.
ImportPreview::ImportPreview(ImportPlan plan, const HeaderReading& header, Planner planner,
                             const QString& source, QWidget* parent)
    : QDialog(parent),
      plan_(std::move(plan)),
      mapping_(header.mapping),
      planner_(std::move(planner)),
      noHeader_(header.mapping.firstRow == 1) {
    setObjectName(QStringLiteral("ImportPreview"));
    setWindowTitle(QStringLiteral("导入预览"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("PreviewSummary"));
    auto* sourceLabel = new QLabel(source, this);
    sourceLabel->setObjectName(QStringLiteral("PreviewSource"));
    sourceLabel->setVisible(!source.isEmpty());
    headerProblem_ = new QLabel(this);
    headerProblem_->setObjectName(QStringLiteral("HeaderProblem"));
    headerProblem_->setWordWrap(true);
    headerProblem_->setStyleSheet(QStringLiteral("color: #c00000;"));
    // One box per column: what it holds, as read from its header.
    auto* columns = new QWidget;
    auto* columnRow = new QHBoxLayout(columns);
    columnRow->setContentsMargins(0, 0, 0, 0);
    // One field per column, indexed by i below. The box items follow the Field enum from 0 to
    // Ignored, so remap can turn a box index straight back into a Field.
    const std::vector<Field> fields = mapping_.fieldsOfColumns(int(header.headers.size()));
    for (int i = 0; i < int(header.headers.size()); ++i) {
        auto* cell = new QVBoxLayout;
        const QString title =
            noHeader_ || header.headers[i].isEmpty()
                ? QStringLiteral("第%1列").arg(i + 1)
                : QStringLiteral("第%1列（%2）").arg(i + 1).arg(header.headers[i]);
        auto* label = new QLabel(title, columns);
        label->setToolTip(title);
        auto* box = new QComboBox(columns);
        box->setObjectName(QStringLiteral("ColumnMapping(%1)").arg(i));
        for (int field = 0; field <= int(Field::Ignored); ++field)
            box->addItem(FieldName(Field(field)));
        box->setCurrentIndex(int(fields[size_t(i)]));
        // activated fires only on a user's choice, so setting the initial index above does not
        // trigger a remap.
        connect(box, &QComboBox::activated, this, &ImportPreview::remap);
        columnBoxes_.push_back(box);
        cell->addWidget(label);
        cell->addWidget(box);
        columnRow->addLayout(cell);
    }
    columnRow->addStretch();
    auto* columnScroll = new QScrollArea(this);
    columnMappings_ = columnScroll;
    columnScroll->setObjectName(QStringLiteral("ColumnMappings"));
    columnScroll->setWidget(columns);
    columnScroll->setWidgetResizable(true);
    columnScroll->setFrameShape(QFrame::NoFrame);
    // Fixed to the row of boxes plus a margin, so the table below takes the remaining height.
    columnScroll->setFixedHeight(columns->sizeHint().height() + 24);

    auto* table = new QTableView(this);
    table->setObjectName(QStringLiteral("PreviewRows"));
    // The model is parented to the table and reads plan_, which lives as long as the dialog does.
    rows_ = new PreviewRows(plan_, table);
    table->setModel(rows_);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(1, 220);
    skipExisting_ = new QCheckBox(QStringLiteral("跳过题库中已有的题目"), this);
    skipExisting_->setObjectName(QStringLiteral("SkipExisting"));
    // Both skip options start checked.
    skipExisting_->setChecked(true);
    skipProblems_ = new QCheckBox(QStringLiteral("跳过有问题的行"), this);
    skipProblems_->setObjectName(QStringLiteral("SkipProblemRows"));
    skipProblems_->setChecked(true);
    auto* importButton = new widgets::PushButton(QStringLiteral("导入"), this);
    importButton->setObjectName(QStringLiteral("PreviewImport"));
    auto* cancel = new widgets::PushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("PreviewCancel"));

    // The buttons in the platform's order. The import is an action, not the
    // box's accept button, which the box would make the default: Return in
    // the preview must not import.
    auto* answer = new QDialogButtonBox(this);
    answer->addButton(importButton, QDialogButtonBox::ActionRole);
    answer->addButton(cancel, QDialogButtonBox::RejectRole);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(skipExisting_);
    buttons->addWidget(skipProblems_);
    buttons->addStretch();
    buttons->addWidget(answer);
    auto* layout = new QVBoxLayout(this);
    choices_ = new QHBoxLayout;
    choices_->addWidget(sourceLabel);
    choices_->addStretch();
    layout->addLayout(choices_);
    layout->addWidget(summary_);
    layout->addWidget(headerProblem_);
    layout->addWidget(columnScroll);
    layout->addWidget(table, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    // Filled once from the initial plan and header, before the signals are connected.
    showSummary();
    showProblems(header.problems);
    connect(skipExisting_, &QCheckBox::toggled, this, &ImportPreview::showSummary);
    connect(skipProblems_, &QCheckBox::toggled, this, &ImportPreview::showSummary);
    // Import closes the dialog as accepted; the cancel button and the box's rejected signal close
    // it as rejected.
    connect(importButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(answer, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ImportPreview::~ImportPreview() = default;

void ImportPreview::offerChoices(const SheetReader& sheet) {
    // choice_ starts from the current sheet and encoding, so only the field the user changes
    // differs when the dialog closes.
    choice_ = {sheet.sheetIndex(), sheet.encodingIndex()};
    // A document's questions are found by their layout, not by columns: the
    // layout found stands where the columns' boxes would.
    if (const QString layout = sheet.layoutFound(); !layout.isEmpty()) {
        auto* found = new QLabel(layout, this);
        found->setObjectName(QStringLiteral("LayoutFound"));
        // Inserted before the trailing stretch, so each added widget stays to the left of it.
        choices_->insertWidget(choices_->count() - 1, found);
        columnMappings_->hide();
    }
    const auto addChoice = [this](const QString& name, const QString& caption,
                                  const QStringList& entries, const QStringList& tips, int current,
                                  int ReadChoice::*field) {
        auto* label = new QLabel(caption, this);
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        label->setBuddy(box);
        for (int i = 0; i < entries.size(); ++i) {
            box->addItem(entries[i]);
            box->setItemData(i, tips.value(i), Qt::ToolTipRole);
        }
        box->setCurrentIndex(current);
        // The lambda captures the index the box opened with: picking that entry again does
        // nothing, and any other closes the dialog with kReadAgain so the caller can read the
        // sheet again using choice_.
        connect(box, &QComboBox::activated, this, [this, current, field](int index) {
            if (index == current) return;
            choice_.*field = index;
            done(kReadAgain);
        });
        choices_->insertWidget(choices_->count() - 1, label);
        choices_->insertWidget(choices_->count() - 1, box);
    };
    const std::vector<SheetEntry> sheets = sheet.sheets();
    if (!sheets.empty()) {
        QStringList names;
        for (const SheetEntry& entry : sheets)
            names << (entry.hidden ? entry.name + QStringLiteral("（隐藏）") : entry.name);
        addChoice(QStringLiteral("SheetChoice"), QStringLiteral("工作表："), names, names,
                  sheet.sheetIndex(), &ReadChoice::sheet);
    }
    const std::vector<EncodingOption> encodings = sheet.encodingChoices();
    if (!encodings.empty()) {
        QStringList names, samples;
        for (const EncodingOption& option : encodings) {
            // Each entry shows the encoding's name and the first 40 characters of its first line;
            // its tooltip shows all the sample lines.
            names << option.name + QStringLiteral("：") +
                         option.firstLines.section(u'\n', 0, 0).left(40);
            samples << option.firstLines;
        }
        addChoice(QStringLiteral("EncodingChoice"),
                  QStringLiteral("编码（请选择文字正确的一种）："), names, samples,
                  sheet.encodingIndex(), &ReadChoice::encoding);
    }
}

bool ImportPreview::skipQuestionsInBank() const { return skipExisting_->isChecked(); }
bool ImportPreview::skipProblemRows() const { return skipProblems_->isChecked(); }

void ImportPreview::showSummary() {
    // The plan's summary depends on both skip options.
    summary_->setText(plan_.summary(skipExisting_->isChecked(), skipProblems_->isChecked()));
}

void ImportPreview::showProblems(const QStringList& problems) {
    // An empty list clears and hides the label.
    headerProblem_->setText(problems.isEmpty() ? QString()
                                               : QStringLiteral("表头与模板不一致：") +
                                                     problems.join(QStringLiteral("；")));
    headerProblem_->setVisible(!problems.isEmpty());
}

// A column box changed: the rows and their problems follow the new mapping.
void ImportPreview::remap() {
    std::vector<Field> fields;
    fields.reserve(columnBoxes_.size());
    // A box's index maps back to a Field in the same order the items were added.
    for (QComboBox* box : columnBoxes_) fields.push_back(Field(box->currentIndex()));
    // firstRow is kept, so a sheet without a header is still read from row 1.
    mapping_ = ColumnMapping::FromFields(fields, mapping_.firstRow);
    QStringList problems;
    // The problem list is rebuilt on every change, so the note about a missing header is added
    // again each time.
    if (noHeader_) problems << QStringLiteral("第1行不是表头，按所选的列从第1行读起");
    problems << MappingProblems(mapping_, int(columnBoxes_.size()));
    auto plan = planner_(mapping_);
    // When the planner fails, the old plan and table stay, and only its error is added to the
    // problems shown.
    if (!plan) {
        problems << plan.error().text;
    } else {
        plan_ = std::move(*plan);
        rows_->reset();
    }
    showProblems(problems);
    showSummary();
}

}  // namespace bankpad
