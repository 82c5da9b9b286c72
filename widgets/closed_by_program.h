#pragma once

#include <QCloseEvent>
#include <QDialog>

namespace widgets {

// A modal window without a close box: neither Escape nor the window manager
// closes it; the window closes itself once its work is done (`finish`).
class ClosedByProgramDialog : public QDialog {
public:
    explicit ClosedByProgramDialog(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

    void reject() override {}

protected:
    bool finished() const { return finished_; }
    void finish() {
        finished_ = true;
        done(QDialog::Accepted);
    }
    void closeEvent(QCloseEvent* event) override {
        if (finished_) {
            QDialog::closeEvent(event);
        } else {
            event->ignore();
        }
    }

private:
    bool finished_ = false;
};

}  // namespace widgets
