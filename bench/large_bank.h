#pragma once

#include <QString>

namespace bench {

// Makes (or reuses) a bank of `questions` questions in `chapters` chapters with
// realistic text lengths, about half of them answered, in `folder`/tk.mdb.
// Returns the folder.
QString MakeLargeBank(const QString& folder, int chapters, int questions);

}  // namespace bench
