#pragma once

#include <QString>

#include "services/dialogs.h"

namespace widgets {

// The real boxes (QMessageBox) and the system beep.
class MessageBoxDialogs : public services::Dialogs {
public:
    explicit MessageBoxDialogs(QString applicationTitle) : title_(std::move(applicationTitle)) {}
    services::Answer show(QWidget* parent, const QString& text, const QString& title,
                          services::Icon icon, services::Buttons buttons) override;
    void beep() override;

private:
    QString title_;
};

}  // namespace widgets
