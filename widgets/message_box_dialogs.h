#pragma once

#include <QString>

#include "services/dialogs.h"

namespace widgets {

// The programs' own titles, which boxes without a title of their own carry.
inline const QString kClientTitle = QStringLiteral("通用考试软件");
inline const QString kEditorTitle = QStringLiteral("题库编辑器");

// The real boxes (QMessageBox) and the system beep.
class MessageBoxDialogs : public services::Dialogs {
public:
    explicit MessageBoxDialogs(QString applicationTitle) : title_(std::move(applicationTitle)) {}
    services::Answer show(QWidget* parent, const QString& text, const QString& title,
                          services::Icon icon, services::Buttons buttons) override;
    services::Answer askWithTick(QWidget* parent, const QString& text, const QString& title,
                                 const QString& tickText, const QString& tickName,
                                 bool& ticked) override;
    void beep() override;

private:
    QString title_;
};

}  // namespace widgets
