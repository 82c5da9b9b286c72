#pragma once

#include <QDialog>

#include "bankpad/import/import_plan.h"

class QCheckBox;
class QLabel;

namespace bankpad {

// Shows what importing a chosen file will store, row by row, before anything
// is written: "导入" goes on, "取消" changes nothing.
class ImportPreview : public QDialog {
    Q_OBJECT
public:
    ImportPreview(const ImportPlan& plan, QWidget* parent = nullptr);

    bool skipQuestionsInBank() const;

private:
    const ImportPlan& plan_;
    QLabel* summary_;
    QCheckBox* skipExisting_;
};

}  // namespace bankpad
