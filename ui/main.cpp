#include "cli/Cli.h"
#include "engine/Engine.h"
#include "exec/OutputSpool.h"
#include "exec/VeskShellUtils.h"
#include "options/Options.h"
#include "platform/ProgramFile.h"
#include "translations/Language.h"
#include "ui/window/Application.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/document/DocumentController.h"
#include "ui/document/StarterOffer.h"
#include "ui/window/FormMain.h"

#include <QScreen>
#include <cstdio>

using namespace corvane;

int main(int argc, char** argv) {
  // Runs without the window decide before any window toolkit exists, so they need
  // no display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (WantsNoWindow(arguments)) return CliMain(argc, argv);
  if (!WhyNoWindow(arguments, QProcessEnvironment::systemEnvironment()).isEmpty()) {
    // Said in the user's language, which needs an application object.
    QCoreApplication core(argc, argv);
    InstallTranslations();
    const QString why = WhyNoWindow(arguments, QProcessEnvironment::systemEnvironment());
    std::fputs(("corvane: " + why + "\n").toLocal8Bit().constData(), stderr);
    return kExitUsage;
  }

  TMainWindowEnv env;
  env.ProgramFile = ProgramFilePath();
  env.SettingsFileName = ProgramDataFile(env.ProgramFile, ".ini");
  env.DefaultSetsFile = ProgramDataFile(env.ProgramFile, ".sets");
  // A large catalogue is read on a second core while the window is built.
  env.StartRead = PrefetchStartDocument(env.SettingsFileName, env.DefaultSetsFile, SetsFileFromArguments(argc, argv));

  TApplication app(argc, argv);
  InstallTranslations();
  // Output files of a Corvane that was killed during a run.
  TOutputSpool::RemoveLeftovers();
#ifdef Q_OS_WIN
  CommandLineSetsFile = SetsFileFromArguments(app.arguments());
#else
  // The arguments left once Qt has taken its own, as bytes.
  CommandLineSetsFile = SetsFileFromArguments(argc, argv);
#endif
  SetPrimaryScreenSizeHook([] {
    const QSize size = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    return TScreenSize{size.width(), size.height()};
  });
  TSystemDialogs dialogs;
  TSystemShell shell;
  app.Dialogs = &dialogs;
  env.StarterCatalogue = StarterCatalogueFor(env.ProgramFile);
  env.Dialogs = &dialogs;
  env.Shell = &shell;
  int result;
  {
    TfrmMain window(env);
    if (window.Documents().OpenCancelled()) {
      result = 0;
    } else {
      window.show();
      result = app.exec();
    }
  }
  CommandLineSetsFile.clear();
  return result;
}
