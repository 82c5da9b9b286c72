#pragma once

#include <QDialog>
#include <vector>

#include "bank/learning.h"
#include "services/services.h"

namespace widgets {
class ChoiceList;
}

namespace exampad {

// The archive of learnt questions; an entry can be put back into the book.
class LearntWindow : public QDialog {
    Q_OBJECT
public:
    LearntWindow(services::Services& services, QWidget* parent = nullptr);

private:
    void load();
    void putBack();

    services::Services& services_;
    widgets::ChoiceList* list_;  // LearntList
    std::vector<bank::LearntEntry> entries_;
};

// "章节名 第n题 题型 错n次 掌握于 date"
QString LearntLine(const bank::LearntEntry& entry);

}  // namespace exampad
