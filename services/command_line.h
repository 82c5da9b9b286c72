#pragma once

#include <QString>
#include <optional>

namespace services {

// Reads the command line before any window exists (so that it works without
// a display): `--help` and `--version` print their text and give nothing, as
// does a wrong command line (the program then ends with `exitCode`: 0, or 2
// for a wrong one); otherwise the optional BANK argument, empty when none.
std::optional<QString> BankArgument(int argc, char** argv, const QString& program,
                                    const QString& description, int* exitCode);

}  // namespace services
