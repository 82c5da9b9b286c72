#pragma once

#include <QObject>

namespace widgets {

// While a long job (an import, the practice hand-in) lets the windows repaint,
// the user's mouse, keys and window closes reach no window of the program.
// They are dropped, not deferred: input held back would land on whatever the
// windows show once the job is done.
class UserInputBlocked : public QObject {
public:
    UserInputBlocked();
    ~UserInputBlocked() override;
    UserInputBlocked(const UserInputBlocked&) = delete;
    UserInputBlocked& operator=(const UserInputBlocked&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace widgets
