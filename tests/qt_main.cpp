// GoogleTest inside a QApplication, on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Runs are kept in a history of the tests' own, never in the user's.
  QTemporaryDir history;
  if (qEnvironmentVariableIsEmpty("CORVANE_HISTORY_DIR")) qputenv("CORVANE_HISTORY_DIR", history.path().toUtf8());
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
