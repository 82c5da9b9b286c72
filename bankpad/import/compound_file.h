#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace bankpad {

// One stream of a compound document file (the container of an .xls
// workbook), by name, compared without case. Every sector number, chain and
// size is checked against the file: a damaged file gives a reason in `error`,
// never a read outside it. Null also when the stream is not there (`error`
// then stays empty).
std::optional<QByteArray> ReadCompoundStream(const QByteArray& file, const QString& name,
                                             QString* error);

}  // namespace bankpad
