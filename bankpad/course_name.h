#pragma once

#include <QString>

namespace bankpad {

// Saving the course name the client shows in its caption.
enum class CourseSave { Empty, Updated, Added, SeveralRows, Failed };
struct CourseSaveOutcome {
    CourseSave result;
    QString status;  // the failure, for Failed
};
// Updates the one kcname row or adds it; does nothing with two or more rows.
// The name is stored as typed (blanks kept); only an empty name is refused.
CourseSaveOutcome SaveCourseName(const QString& name);

}  // namespace bankpad
