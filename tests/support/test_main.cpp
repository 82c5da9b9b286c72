// Test entry for window tests: a QApplication on the offscreen platform unless
// the caller chose another (the selection tests run under a real X server).
#include <gtest/gtest.h>

#include <QApplication>

#include "widgets/translations.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("exampad"));
    widgets::LoadChineseTranslation();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
