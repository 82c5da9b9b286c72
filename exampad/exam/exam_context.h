#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "rules/draw_paper.h"

class QWidget;

namespace exampad {

// What the exam and results windows read from the windows before them.
struct ExamContext {
    QWidget* mainWindow = nullptr;  // closing it ends the client
    QString candidateName;          // the drawing window's name box
    QString minutesText;            // its minutes box, as typed
    // Called once the paper is handed in: its answers are stored where the
    // practice's are, so the practice window counts its chapters again.
    std::function<void()> handedIn;
};

}  // namespace exampad
