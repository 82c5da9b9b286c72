#pragma once

#include <QString>

namespace rules {

// A book entry: n + "." + chapter name + "  " + errnum + "  " + type + "  " + number.
QString BookEntryLine(int position, const QString& chapterName, const QString& wrongCount,
                      const QString& type, const QString& number);

}  // namespace rules
