#include "rules/wrong_book_text.h"

namespace rules {

QString BookEntryLine(int position, const QString& chapterName, const QString& wrongCount,
                      const QString& type, const QString& number) {
    const QString gap = QStringLiteral("  ");
    // Position 3, chapter "总论", count "2", type "单选" and number "15" give "3.总论  2  单选  15".
    return QString::number(position) + u'.' + chapterName + gap + wrongCount + gap + type + gap +
           number;
}

}  // namespace rules
