/*
 * Saves the course name into KCName through a recordset from store::RunSql, editing the single
 * existing row, adding one to an empty table, and writing nothing when there are two or more.
 */
#include "bankpad/course_name.h"

#include "store/store.h"

namespace bankpad {

CourseSaveOutcome SaveCourseName(const QString& name) {
    if (name.isEmpty()) return {CourseSave::Empty, QString()};
    QString status;
    auto course = store::RunSql(QStringLiteral("select * from KCName"), status);
    if (store::IsFailure(status)) return {CourseSave::Failed, status};
    // With two or more rows nothing is written and no status text is returned.
    if (course->recordCount() > 1) return {CourseSave::SeveralRows, QString()};
    const bool adding = course->recordCount() == 0;
    if (adding) course->addNew();
    course->setValue(QStringLiteral("KCName"), name);
    if (!course->update()) {
        return {CourseSave::Failed, QStringLiteral("查询错误: ") + course->lastError()};
    }
    return {adding ? CourseSave::Added : CourseSave::Updated, QString()};
}

}  // namespace bankpad
