#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "bankpad/import/question_list.h"

namespace bankpad {

// The largest document.xml a question list may have: a bank of thousands of
// questions takes a few megabytes.
inline constexpr qint64 kMaxDocumentXml = 64LL * 1024 * 1024;

// The paragraphs of a Word document (.docx, also as WPS saves it) in reading
// order: the text of its runs, tabs as blanks, line breaks as new lines, the
// results of fields (not their codes), the cells of tables one by one; with
// each paragraph's heading style, list numbering, pictures and equations
// noted. Nothing with the reason in `error` when the file is not a readable
// .docx.
std::optional<std::vector<DocumentLine>> ReadDocxLines(const QString& path, QString* error);

// The lines of a text file: UTF-8 (with or without its byte order mark),
// UTF-16 with its byte order mark, else GB18030.
std::optional<std::vector<DocumentLine>> ReadTextLines(const QString& path, QString* error);

}  // namespace bankpad
