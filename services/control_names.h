#pragma once

#include <QString>

namespace services {

// Controls carry the names the windows are specified with; tests and tools
// find them by these names. Arrays are written with parentheses: Text2(1).
template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

inline QString Indexed(const char* base, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index);
}

}  // namespace services
