#pragma once

#include <QString>

namespace bankpad {

// A number as a spreadsheet cell shows it under a number format code: "0.00"
// keeps two decimals, "#,##0" groups thousands, "0%" shows a percentage,
// "[$¥-804]#,##0.00" a currency, "yyyy\"年\"m\"月\"d\"日\"" or "aaaa" a date or
// a weekday. "General" (and an empty code) gives the number in its shortest
// plain form. `date1904` counts serial dates from 1904 as such workbooks do.
QString ShowNumber(double value, const QString& formatCode, bool date1904 = false);

// The code of a built-in number format by its id, as a Chinese Windows shows
// it (ids 14, 22, 27-36 and 50-58 depend on the language); empty for General
// and for ids that are not built in.
QString BuiltInNumberFormat(int id);

}  // namespace bankpad
