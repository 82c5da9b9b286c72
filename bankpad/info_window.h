#pragma once

#include <QDialog>

namespace bankpad {

// The editor's help pages.
enum class InfoPage {
    Tips,              // Form9: common questions and tips
    ImportHowTo,       // Form10: how to fill and import the template
    Tutorial,          // Form19: the whole procedure step by step
    WordToSpreadsheet, // Form5: moving questions from a document into the template
    EmptyBank,         // Form77: how to empty the bank
};

class InfoWindow : public QDialog {
    Q_OBJECT
public:
    InfoWindow(InfoPage page, QWidget* parent);
};

}  // namespace bankpad
