// GUI tests run inside the program's own application object, offscreen.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ui/window/Application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Runs are kept in a history of the tests' own, never in the user's.
  QTemporaryDir history;
  if (qEnvironmentVariableIsEmpty("CORVANE_HISTORY_DIR")) qputenv("CORVANE_HISTORY_DIR", history.path().toUtf8());
  corvane::TApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
