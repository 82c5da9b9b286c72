#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "bankpad/import/column_mapping.h"
#include "bankpad/import/import_plan.h"
#include "bankpad/import/sheet_reader.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;

namespace bankpad {

class PreviewRows;

// Shows what importing a chosen file will store, row by row, before anything
// is written: which column holds what (read from the header, changeable in a
// box per column, the rows following at once), what does not fit the
// template, and each row's problems. "导入" goes on, "取消" changes nothing.
class ImportPreview : public QDialog {
    Q_OBJECT
public:
    using Planner = std::function<store::Result<ImportPlan>(const ColumnMapping&)>;
    // `source` names the file and its sheet ("文件：…  工作表：…").
    ImportPreview(ImportPlan plan, const HeaderReading& header, Planner planner,
                  const QString& source = QString(), QWidget* parent = nullptr);
    ~ImportPreview() override;

    // What `exec` returns when the teacher chose another sheet or decoding:
    // the file is read again that way (`choice`) and previewed anew.
    static constexpr int kReadAgain = 2;
    // Lists the workbook's sheets (`SheetChoice`, hidden ones marked) and,
    // for a CSV whose header settles no decoding, both decodings with the
    // first lines each gives (`EncodingChoice`).
    void offerChoices(const SheetReader& sheet);
    ReadChoice choice() const { return choice_; }

    bool skipQuestionsInBank() const;
    bool skipProblemRows() const;
    const ColumnMapping& mapping() const { return mapping_; }
    const ImportPlan& plan() const { return plan_; }

private:
    void remap();
    void showProblems(const QStringList& problems);
    void showSummary();

    ImportPlan plan_;
    ColumnMapping mapping_;
    Planner planner_;
    bool noHeader_ = false;
    ReadChoice choice_;
    QHBoxLayout* choices_;
    QWidget* columnMappings_ = nullptr;  // the columns' boxes
    QLabel* summary_;
    QLabel* headerProblem_;                // HeaderProblem
    std::vector<QComboBox*> columnBoxes_;  // ColumnMapping(i)
    PreviewRows* rows_;
    QCheckBox* skipExisting_;
    QCheckBox* skipProblems_;  // SkipProblemRows
};

}  // namespace bankpad
