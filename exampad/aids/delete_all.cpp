/*
 * Runs a bulk deletion only after the user answers OK to `question`. A failed store::Done shows
 * its error text. Success shows a confirmation. The returned flag tells callers whether to clear
 * their own views.
 */
#include "exampad/aids/delete_all.h"

#include "services/dialogs.h"

namespace exampad {

bool ConfirmAndDeleteAll(services::Dialogs& dialogs, QWidget* parent, const QString& question,
                         const std::function<store::Done()>& deletion) {
    if (dialogs.show(parent, question, QStringLiteral("询问提示"), services::Icon::Question,
                     services::Buttons::OkCancel) != services::Answer::Ok) {
        return false;
    }
    if (const store::Done deleted = deletion(); !deleted) {
        dialogs.error(parent, deleted.error().text);
        return false;
    }
    dialogs.show(parent, QStringLiteral("删除成功！"), QStringLiteral("消息提示"),
                 services::Icon::Information, services::Buttons::Ok);
    return true;
}

}  // namespace exampad
