#pragma once

#include <memory>

#include "widgets/info_dialog.h"

namespace bankpad {

// The editor's help pages.
enum class InfoPage {
    Tips,               // Form9: common questions and tips
    ImportHowTo,        // Form10: how to fill and import the template
    Tutorial,           // Form19: the whole procedure step by step
    WordToSpreadsheet,  // Form5: moving questions from a document into the template
    EmptyBank,          // Form77: how to empty the bank
};

// The help page as a dialog owned by `parent`.
std::unique_ptr<widgets::InfoDialog> MakeInfoWindow(InfoPage page, QWidget* parent);

}  // namespace bankpad
