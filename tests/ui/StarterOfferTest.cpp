// A first start without a document offers the starter catalogue installed beside the
// program. With CORVANE_INSTALLED_ROOT (scripts/package.sh sets it to an unpacked
// package) the catalogue is the one the package installs.
#include <cstdlib>
#include <filesystem>

#include "platform/ProgramFile.h"
#include "ui/document/StarterOffer.h"
#include "tests/ui/UiFixture.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// Starts the real window against an installed tree and counts the questions it asks. Program is
// the path the catalogue is looked up from, and a test may change it before opening. Openings
// within one test share Dir, so a document saved by one start is found by the next.
class StarterOfferTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A variable set to nothing counts as unset, and the tree is then built in the temporary
    // folder.
    if (const char* root = std::getenv("CORVANE_INSTALLED_ROOT"); root && *root) {
      Program = std::string(root) + "/usr/bin/corvane";
    } else {
      fs::create_directories(Dir.File("usr/bin"));
      fs::create_directories(Dir.File("usr/share/corvane/examples"));
      fs::copy_file(CORVANE_SOURCE_DIR "/examples/starter.sets", Dir.File("usr/share/corvane/examples/starter.sets"));
      Program = Dir.File("usr/bin/corvane");
    }
  }

  // The expectation does not stop the test: with no catalogue found, the window still opens, with
  // an empty starter path.
  TfrmMain& OpenInstalled() {
    const std::string starter = StarterCatalogueFile(Program);
    EXPECT_FALSE(starter.empty()) << "no starter catalogue beside " << Program;
    return OpenWithStarter(starter);
  }

  // Answers must be queued before this call, because the question comes while the window opens; an
  // empty queue answers Cancel. Unlike Open in the base fixture, it passes Program and a starter
  // path.
  TfrmMain& OpenWithStarter(const std::string& starter) {
    // The old window goes first, so that two never share the same settings and document files.
    Window.reset();
    TMainWindowEnv env;
    env.ProgramFile = Program;
    env.SettingsFileName = Dir.File("corvane.ini");
    env.DefaultSetsFile = Dir.File("corvane.sets");
    env.StarterCatalogue = starter;
    env.Dialogs = &Dialogs;
    env.Shell = &Shell;
    Window = std::make_unique<TfrmMain>(env);
    Window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    return *Window;
  }

  QListView* Sets() { return Window->findChild<QListView*>("lbSets"); }
  QListView* Presets() { return Window->findChild<QListView*>("lbPresets"); }
  std::string Program;
};

TEST_F(StarterOfferTest, AcceptedItBecomesTheUsersOwnSavedDocument) {
  Dialogs.MessageAnswers.push_back(QMessageBox::Yes);
  OpenInstalled();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_TRUE(Dialogs.Messages[0].contains("starter catalogue")) << Dialogs.Messages[0].toStdString();
  const int sets = Window->Container().SetCount();
  EXPECT_GE(sets, 12);
  EXPECT_EQ(Rows(Sets()).size(), sets);
  EXPECT_EQ(Rows(Presets()).size(), 3);
  EXPECT_TRUE(Dialogs.Messages[0].contains(QString::number(sets) + " sets and 3 presets"));
  EXPECT_EQ(Window->Container().FileName, Dir.File("corvane.sets"));

  // Already on disk, so that the next start asks nothing and finds it.
  TFileContainer saved;
  // A second container reads the file itself, so the count proves what is on disk rather than what
  // the window holds.
  saved.FileName = Dir.File("corvane.sets");
  saved.LoadFromFile();
  EXPECT_EQ(saved.SetCount(), sets);
  OpenInstalled();
  // Messages is not cleared between the starts, so a count still at 1 means the second asked
  // nothing.
  EXPECT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Window->Container().SetCount(), sets);
}

// A copy run from a folder of its own, with nothing installed beside it.
TEST_F(StarterOfferTest, APortableCopyOffersTheCatalogueItCarriesAndAQuietCloseWritesNothing) {
  Program = Dir.File("portable/corvane");
  TFileContainer installed;
  installed.FileName = CORVANE_SOURCE_DIR "/examples/starter.sets";
  installed.LoadFromFile();
  // No has to come first: it leaves no corvane.sets, so the second pass is a first start again.
  // After Yes the saved document would suppress the question.
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    Dialogs.Messages.clear();
    Dialogs.MessageAnswers.push_back(answer);
    OpenWithStarter(StarterCatalogueFor(Program));
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].contains("starter catalogue"));
    if (answer == QMessageBox::No) {
      EXPECT_EQ(Window->Container().SetCount(), 0);
      // Closing comes before the check, so that a write made on closing would be caught too.
      Window->close();
      EXPECT_FALSE(FileExists(Dir.File("corvane.sets")));  // declined and unchanged: no empty file
    } else {
      EXPECT_EQ(Window->Container().SetCount(), installed.SetCount());
      EXPECT_EQ(Window->Container().PresetCount(), installed.PresetCount());
    }
  }
}

TEST_F(StarterOfferTest, DeclinedTheDocumentStartsEmpty) {
  Dialogs.MessageAnswers.push_back(QMessageBox::No);
  OpenInstalled();
  EXPECT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Window->Container().SetCount(), 0);
  EXPECT_FALSE(FileExists(Dir.File("corvane.sets")));
}

TEST_F(StarterOfferTest, NotOfferedOverAnExistingDocumentOrAFileNamedOnTheCommandLine) {
  WriteAll(Dir.File("corvane.sets"), "[General]\r\nSetsCount=0\r\n");  // even an empty document is the user's
  OpenInstalled();
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  EXPECT_EQ(Window->Container().SetCount(), 0);

  // This global outlives the window: the next opening reads it, and TearDown clears it for later
  // tests.
  CommandLineSetsFile = Dir.File("new.sets");
  OpenInstalled();
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  EXPECT_FALSE(FileExists(Dir.File("new.sets")));
}

}  // namespace
}  // namespace corvane::test
