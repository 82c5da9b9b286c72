/*
 * Reads and writes the course name kept in kcname through a recordset, so the name is set as a
 * value and never becomes part of a statement's text.
 */
#include "bank/course.h"

#include "store/store.h"

namespace bank {

store::Result<QString> CourseName(store::Database& db) {
    auto course = db.query(QStringLiteral("select * from kcname"));
    if (!course) return store::Fail(course.error());
    return (*course)->recordCount() > 0 ? (*course)->text(QStringLiteral("KCName")) : QString();
}

store::Result<CourseSave> SaveCourseName(store::Database& db, const QString& name) {
    auto course = db.query(QStringLiteral("select * from KCName"));
    if (!course) return store::Fail(course.error());
    store::Recordset& rows = **course;
    // With several rows there is no single row to update, so the caller gets SeveralRows and the
    // table is left as it is.
    if (rows.recordCount() > 1) return CourseSave::SeveralRows;
    const bool adding = rows.recordCount() == 0;
    if (adding) rows.addNew();
    rows.setValue(QStringLiteral("KCName"), name);
    if (!rows.update()) return store::Fail(store::Failure::OfEngine(rows.lastError()));
    return adding ? CourseSave::Added : CourseSave::Updated;
}

}  // namespace bank
