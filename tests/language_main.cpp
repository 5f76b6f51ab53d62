// The window and the command line as a German user starts them: the user's language
// comes from LANG, and the program installs its translations as it does at start.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "translations/Language.h"
#include "ui/window/Application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(name);
  qputenv("LANG", "de_DE.UTF-8");
  QTemporaryDir history;
  if (qEnvironmentVariableIsEmpty("CORVANE_HISTORY_DIR")) qputenv("CORVANE_HISTORY_DIR", history.path().toUtf8());
  corvane::TApplication app(argc, argv);
  corvane::InstallTranslations();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
