// Test entry for window tests: a QApplication on the offscreen platform unless
// the caller chose another (the selection tests run under a real X server).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("exampad"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
