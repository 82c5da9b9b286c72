/*
 * Text helpers for composing and classifying statements: quoting, first word, action test, the
 * delete-star rewrite and trimming. Blanks here mean only the space character U+0020, not tabs or
 * line breaks.
 */
#include "store/sql_text.h"

#include <QRegularExpression>

namespace store {

QString Quote(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return quoted;
}

QString FirstWord(const QString& sql) {
    const qsizetype blank = sql.indexOf(u' ');
    return blank < 0 ? sql : sql.left(blank);
}

bool IsActionStatement(const QString& sql) {
    // For example, "insert into T ..." gives INSERT, which is found; "select ..." gives SELECT,
    // which is not.
    return QStringLiteral("INSERT,DELETE,UPDATE").contains(FirstWord(sql).toUpper());
}

QString WithoutDeleteStar(const QString& sql) {
    static const QRegularExpression deleteStar(QStringLiteral("^(\\s*delete)\\s+\\*\\s*(from\\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString result = sql;
    // \1 keeps the delete word as written, with its leading blanks: "DELETE  *  FROM T" becomes
    // "DELETE FROM T".
    result.replace(deleteStar, QStringLiteral("\\1 \\2"));
    return result;
}

QString TrimBlanks(const QString& sql) {
    qsizetype begin = 0;
    qsizetype end = sql.size();
    while (begin < end && sql[begin] == u' ') ++begin;
    while (end > begin && sql[end - 1] == u' ') --end;
    return sql.mid(begin, end - begin);
}

}  // namespace store
