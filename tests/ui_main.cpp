// GUI tests run inside the program's own application object, offscreen.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ui/window/Application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef CORVANE_TEST_SCALE
  // The same window at a higher scale, on a screen large enough for it there.
  QTemporaryDir screens;
  QFile config(screens.filePath("screens.json"));
  if (!config.open(QIODevice::WriteOnly) ||
      config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2560, "height": 1440}]})") < 0)
    return 2;
  config.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
  qputenv("QT_SCALE_FACTOR", QByteArray::number(CORVANE_TEST_SCALE));
#endif
  // Runs are kept in a history of the tests' own, never in the user's.
  QTemporaryDir history;
  if (qEnvironmentVariableIsEmpty("CORVANE_HISTORY_DIR")) qputenv("CORVANE_HISTORY_DIR", history.path().toUtf8());
  corvane::TApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
