#pragma once

#include <QListWidget>
#include <QPushButton>

#include "services/control_names.h"
#include "widgets/push_button.h"

namespace widgets {

// A list box that only holds a column for lookups, never shown.
inline QListWidget* HiddenList(QWidget* parent, const char* name) {
    auto* list = services::Named(new QListWidget(parent), QString::fromLatin1(name));
    list->hide();
    return list;
}

inline QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    return services::Named(new widgets::PushButton(QString::fromUtf8(caption), parent),
                           QString::fromLatin1(name));
}

}  // namespace widgets
