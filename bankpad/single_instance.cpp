/*
 * Adds a trailing slash to a folder path unless present: "a/b" becomes "a/b/".
 */
#include "bankpad/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace bankpad {

QString ProgramFolder(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace bankpad
