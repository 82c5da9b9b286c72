/*
 * Queues bank writes that found the bank busy and retries them every 250 ms from a timer, showing
 * the notice while they wait. write stores at once only when no earlier write waits, so later
 * writes never overtake queued ones. tryAgain drains the queue front to back; once it is empty, it
 * hides the notice and runs the one kept action.
 */
#include "exampad/common/bank_waiter.h"

#include <QEventLoop>
#include <QLabel>
#include <QTimer>

namespace exampad {
namespace {

constexpr int kRetryInterval = 250;  // ms between looks at a busy bank

}  // namespace

BankWaiter::BankWaiter(services::Services& services, QWidget* window)
    : QObject(window), services_(services), window_(window), notice_(new QLabel(window)) {
    notice_->setObjectName(QStringLiteral("BusyNotice"));
    notice_->setStyleSheet(
        QStringLiteral("background-color: #fff3b0; color: #6b4e00; padding: 2px 8px;"));
    notice_->setText(NoticeText());
    notice_->hide();
    timer_ = new QTimer(this);
    timer_->setInterval(kRetryInterval);
    connect(timer_, &QTimer::timeout, this, &BankWaiter::tryAgain);
}

void BankWaiter::showNotice() {
    notice_->show();
    notice_->raise();
    if (!timer_->isActive()) timer_->start();
}

store::Done BankWaiter::write(std::function<store::Done()> write) {
    if (writes_.empty()) {
        store::Done done = write();
        // Success, or any failure other than busy, returns at once. A busy write joins the queue
        // and an empty Done is returned.
        if (done || !done.error().busy()) return done;
    }
    writes_.push_back(std::move(write));
    showNotice();
    return {};
}

bool BankWaiter::retryWhenFree(const store::Failure& failure, std::function<void()> action) {
    if (!failure.busy()) return false;
    // Only one action is kept: a later call replaces an earlier one.
    retry_ = std::move(action);
    showNotice();
    return true;
}

void BankWaiter::afterWrites(std::function<void()> action) {
    if (writes_.empty()) {
        action();
        return;
    }
    retry_ = std::move(action);
    showNotice();
}

void BankWaiter::tryAgain() {
    while (!writes_.empty()) {
        const store::Done done = writes_.front()();
        if (!done && done.error().busy()) return;  // still busy: the next look
        writes_.pop_front();
        // Other failures are shown and their write is dropped, so one bad write cannot hold up the
        // rest.
        if (!done) services_.dialogs.error(window_, done.error().text);
    }
    timer_->stop();
    notice_->hide();
    if (retry_) {
        // The action is moved out and retry_ cleared first, so that it can set a new retry itself.
        const auto action = std::move(*retry_);
        retry_.reset();
        action();  // may keep itself for later again
    }
}

void BankWaiter::storeBeforeClosing() {
    if (writes_.empty()) return;
    services_.dialogs.show(window_, ClosingText(), QStringLiteral("消息提示"),
                           services::Icon::Information, services::Buttons::Ok);
    waitForWrites();
}

void BankWaiter::waitForWrites() {
    while (!writes_.empty()) {
        QEventLoop loop;
        QTimer::singleShot(kRetryInterval, &loop, &QEventLoop::quit);
        loop.exec();
        // Each turn of the local loop lets a running timer retry; when the timer has stopped, the
        // loop tries again directly.
        if (!writes_.empty() && !timer_->isActive()) tryAgain();
    }
}

}  // namespace exampad
