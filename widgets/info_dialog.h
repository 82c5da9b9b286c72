#pragma once

#include <QDialog>

namespace widgets {

// A help or information page: a title and a block of formatted text.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    InfoDialog(const QString& objectName, const QString& title, const QString& html,
               QWidget* parent);
};

}  // namespace widgets
