#pragma once

#include <QString>

#include "store/failure.h"

namespace store {
class Database;
}

namespace bank {

// The course name: KCName of the first kcname row, empty when there is none.
store::Result<QString> CourseName(store::Database& db);

// Saving the course name: the one row is updated, or added to an empty table;
// with several rows nothing is written.
enum class CourseSave { Updated, Added, SeveralRows };
store::Result<CourseSave> SaveCourseName(store::Database& db, const QString& name);

}  // namespace bank
