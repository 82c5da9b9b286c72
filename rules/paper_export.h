#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "rules/paper_text.h"

namespace rules {

// The result boxes the export prints above every document.
struct ExportHeader {
    QString name;       // Text1(0)
    QString length;     // Text1(2)
    QString questions;  // Text1(4)
    QString total;      // Text1(3)
    QString obtained;   // Text1(5)
    QString score;      // Text1(6)
};

// One of the six documents: its name prefix, its body and whether its third
// header line carries the date.
struct ExportDocument {
    QString prefix;
    QString body;
    bool withDate;
};
std::vector<ExportDocument> BuildExportDocuments(const std::vector<PaperQuestion>& questions);

// The whole text of a document written at `now`: two header lines, the third
// with the date and time in 14-column print zones, the body, a final CR LF.
// Every line ends with CR LF.
QString ExportFileText(const ExportHeader& header, const ExportDocument& document,
                       const QDateTime& now);

// Writes the six documents into `folder` in GB18030, each named by its prefix
// and the time it is written. All or nothing: when one cannot be written, those
// already written are removed and `error` names the file.
struct ExportOutcome {
    QStringList files;
    QString error;
};
ExportOutcome WriteExportDocuments(const QString& folder, const ExportHeader& header,
                                   const std::vector<ExportDocument>& documents,
                                   const std::function<QDateTime()>& now);

}  // namespace rules
