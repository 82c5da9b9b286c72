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

    // A question (question icon, OK and Cancel) with a tick box under its
    // text, the box named `tickName` and ticked as `ticked` says; on return
    // `ticked` holds what the user left it at.
    virtual Answer askWithTick(QWidget* parent, const QString& text, const QString& title,
                               const QString& tickText, const QString& tickName, bool& ticked) {
        (void)tickText;
        (void)tickName;
        (void)ticked;
        return show(parent, text, title, Icon::Question, Buttons::OkCancel);
    }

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
