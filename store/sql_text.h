#pragma once

#include <QString>

namespace store {

// Text to be placed between single quotes in a composed statement: its single
// quotes are doubled, so a name such as O'Brien stays one value and can never
// change the statement around it.
QString Quote(const QString& text);

// The statement's first word: the text before its first blank (U+0020 only).
// Empty when the statement begins with a blank.
QString FirstWord(const QString& sql);

// True when the first word, upper-cased, occurs inside "INSERT,DELETE,UPDATE".
// A plain substring test: an empty first word counts as an action statement.
bool IsActionStatement(const QString& sql);

// The one Jet form the engine does not take: "delete * from T" becomes
// "delete from T". Anything else is returned unchanged.
QString WithoutDeleteStar(const QString& sql);

// The statement with its leading and trailing blanks (U+0020) removed.
QString TrimBlanks(const QString& sql);

}  // namespace store
