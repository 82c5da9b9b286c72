#pragma once

#include <QString>

class QWidget;

namespace services {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, RetryCancel };
enum class Answer { Ok, Cancel, Retry };

// Every message box of both programs goes through here, so that tests can see
// what would have been shown and answer it.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows a box and returns the button pressed. An empty title stands for the
    // application's own title.
    virtual Answer show(QWidget* parent, const QString& text, const QString& title, Icon icon,
                        Buttons buttons) = 0;
    virtual void beep() = 0;

    // A status text or similar: OK button, no icon, the application's title.
    Answer plain(QWidget* parent, const QString& text) {
        return show(parent, text, QString(), Icon::None, Buttons::Ok);
    }
    // "错误提示" with the critical icon.
    Answer error(QWidget* parent, const QString& text) {
        return show(parent, text, QStringLiteral("错误提示"), Icon::Critical, Buttons::Ok);
    }
};

}  // namespace services
