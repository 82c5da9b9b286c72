#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

#include "services/services.h"
#include "store/failure.h"

class QLabel;
class QTimer;
class QWidget;

namespace exampad {

// Keeps the learner's work when another program holds the bank (the editor
// in a long import): writes are kept in the order given and stored as soon as
// the bank is free; a read that found it busy is tried again then. Meanwhile
// the window shows its notice (BusyNotice) instead of a box and stays usable.
class BankWaiter : public QObject {
    Q_OBJECT
public:
    // Makes the window's notice (BusyNotice), shown while anything waits;
    // the window places it.
    BankWaiter(services::Services& services, QWidget* window);
    QLabel* notice() const { return notice_; }

    static QString NoticeText() { return QStringLiteral("题库正忙，答案稍后保存"); }
    static QString ClosingText() {
        return QStringLiteral("还有答案没有保存，题库空闲后会自动保存。");
    }

    // Stores now, or later (in order) when the bank is busy or earlier writes
    // still wait. Other failures are returned for the caller to show.
    store::Done write(std::function<store::Done()> write);

    // When `failure` is the bank being busy, runs `action` again once the bank
    // is free and the waiting writes are stored (the latest action only), and
    // says true; otherwise false, and the caller shows the failure.
    bool retryWhenFree(const store::Failure& failure, std::function<void()> action);

    // Runs `action` now when no write waits, else once they are stored.
    void afterWrites(std::function<void()> action);

    bool waiting() const { return !writes_.empty() || retry_.has_value(); }
    bool writesWaiting() const { return !writes_.empty(); }

    // Waits (the window repainting) until every kept write is stored or has
    // failed for another reason.
    void waitForWrites();

    // Before a window closes: when writes still wait, says so and waits for them.
    void storeBeforeClosing();

private:
    void tryAgain();
    void showNotice();

    services::Services& services_;
    QWidget* window_;
    QLabel* notice_;
    QTimer* timer_;
    std::deque<std::function<store::Done()>> writes_;
    std::optional<std::function<void()>> retry_;
};

}  // namespace exampad
