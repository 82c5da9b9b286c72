#pragma once

#include <QString>

namespace bankpad {

struct ImportPlan;
struct ImportReport;

// The final box of a chosen file's import: counts per chapter, rows skipped or
// stored without type, rows left below an empty stem.
QString ChosenImportMessage(const ImportReport& report);

// The full report, a row per sheet row: what happened to it and why.
QString ImportReportCsv(const ImportPlan& plan, const ImportReport& report);

// Where the report of an imported file goes: beside it, "<name>-导入报告.csv".
QString ReportPathFor(const QString& importedFile);

// Writes the report (UTF-8 with a byte order mark, so office programs read it
// as such) in one piece; the reason when it could not.
QString SaveReport(const QString& path, const QString& csv);

}  // namespace bankpad
