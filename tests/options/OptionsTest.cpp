/*
 * Checks how the program's options travel to and from an INI file, and how the paths of the tool,
 * the starter catalogue and the data files are chosen. The option tests change members or raw file
 * text in a temporary folder, call Save or Load, and compare the other side. Screen size, PATH and
 * XDG_CONFIG_HOME belong to the whole process, so a test that replaces one sets it again at its
 * end. Tests built on POSIX permissions or environment calls are left out on Windows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "options/Options.h"
#include "platform/ProgramFile.h"
#include "platform/SafeFile.h"
#include "tests/TempDir.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class OptionsTest : public testing::Test {
 protected:
  // A fixed screen makes the default window predictable: an 800 by 550 window on 800x600 starts at
  // left 0 and top (600 - 550) / 2 = 25, so it ends at 800 and 575.
  void SetUp() override {
    SetPrimaryScreenSizeHook([] { return TScreenSize{800, 600}; });
  }
  // The hook is set through a free function, not on the fixture, so it would otherwise carry over
  // into later tests.
  void TearDown() override { SetPrimaryScreenSizeHook(nullptr); }
  TempDir Dir;
  std::string Ini() const { return Dir.File("corvane.ini"); }
};

TEST_F(OptionsTest, DefaultsWriteTheDescribedFile) {
  TProgramOptions o(Ini());
  EXPECT_TRUE(o.SaveSetsOnExit);
  EXPECT_TRUE(o.CaptureConsoleOutput);
  EXPECT_TRUE(o.ShowProgress);
  EXPECT_TRUE(o.KeepExifToolRunning);
  EXPECT_EQ(o.SplitterPos, 300);
  o.Save();
  // The whole text is compared, so key order and CRLF line ends count too. SaveSetsOnExit, the
  // recent files and the mass write threshold must not appear in a file of defaults.
  EXPECT_EQ(ReadAll(Ini()),
            "[General]\r\nProgramPath=\r\nCaptureConsoleOutput=1\r\nShowProgress=1\r\nSplitterPos=300\r\n"
            "WindowLeft=0\r\nWindowTop=25\r\nWindowRight=800\r\nWindowBottom=575\r\nKeepExifToolRunning=1\r\n");
}

TEST_F(OptionsTest, DefaultRectangleIsCentredAndMayGoNegative) {
  SetPrimaryScreenSizeHook([] { return TScreenSize{641, 401}; });
  // Halves round down, not towards zero: (641 - 800) / 2 = -79.5 gives -80, and (401 - 550) / 2 =
  // -74.5 gives -75. Right and bottom then follow from the fixed size.
  EXPECT_EQ(TProgramOptions::GetDefaultWindowRect(), (TRect{-80, -75, 720, 475}));
}

TEST_F(OptionsTest, LoadReadsEachKeyWithItsOwnDefault) {
  // Section and key names match in any case. A 2 counts as true, "abc" leaves the splitter alone,
  // and 0x20 is read as hexadecimal, 2 * 16 = 32.
  WriteAll(Ini(), "[general]\nCaptureConsoleOutput=2\nSplitterPos=abc\nWindowLeft=0x20\nwindowtop=-7\n"
                  "WindowRight=$10\nWindowBottom=0x\n");
  TProgramOptions o(Ini());
  // Values unlike the defaults, so that the checks after Load can tell a value that was read or
  // reset from one left as it was.
  o.ProgramPath = "/held/in/memory";
  o.CaptureConsoleOutput = false;
  o.SaveSetsOnExit = false;
  o.Load();
  EXPECT_EQ(o.ProgramPath, "");  // a missing key empties it
  EXPECT_TRUE(o.CaptureConsoleOutput);
  EXPECT_EQ(o.SplitterPos, 300);
  EXPECT_EQ(o.WindowLeft, 32);
  EXPECT_EQ(o.WindowTop, -7);
  EXPECT_EQ(o.WindowRight, 800);   // "$" is no prefix here: kept
  EXPECT_EQ(o.WindowBottom, 575);  // "0x" is too short: kept
  EXPECT_FALSE(o.SaveSetsOnExit);  // never read
  EXPECT_TRUE(o.KeepExifToolRunning);  // missing: kept
  WriteAll(Ini(), "[General]\nCaptureConsoleOutput=yes\nProgramPath= \t/usr/bin/exiftool  \nKeepExifToolRunning=0\n");
  o.Load();
  EXPECT_TRUE(o.CaptureConsoleOutput);
  EXPECT_TRUE(o.ShowProgress);  // missing: stays on
  WriteAll(Ini(), "[General]\nShowProgress=0\n");
  o.Load();
  EXPECT_FALSE(o.ShowProgress);
  o.Save();
  // Memory now disagrees with the saved 0; the next Load must let the file win.
  o.ShowProgress = true;
  o.Load();
  EXPECT_FALSE(o.ShowProgress);
  WriteAll(Ini(), "[General]\nCaptureConsoleOutput=yes\nProgramPath= \t/usr/bin/exiftool  \nKeepExifToolRunning=0\n");
  o.Load();
  EXPECT_FALSE(o.KeepExifToolRunning);
  EXPECT_EQ(o.ProgramPath, "/usr/bin/exiftool");
  // Numbers and booleans with blanks and tabs around them, as hand editing leaves them.
  WriteAll(Ini(), "[General]\nCaptureConsoleOutput = 0 \nSplitterPos=\t410\t\nWindowLeft = 0x10\nWindowTop=1 2\n");
  o.Load();
  EXPECT_FALSE(o.CaptureConsoleOutput);
  EXPECT_EQ(o.SplitterPos, 410);
  EXPECT_EQ(o.WindowLeft, 16);
  // "1 2" is not a number, so the -7 from the first Load stays; it does not fall back to the
  // default 25.
  EXPECT_EQ(o.WindowTop, -7);
}

TEST_F(OptionsTest, SaveKeepsForeignContentAndNeverStoresSaveSetsOnExit) {
  WriteAll(Ini(), "; mine\r\n[General]\r\nTheme=dark\r\nSplitterPos=10\r\n[Other]\r\nA=1\r\n");
  TProgramOptions o(Ini());
  o.Load();
  o.SaveSetsOnExit = false;
  o.CaptureConsoleOutput = false;
  o.ShowProgress = false;
  o.KeepExifToolRunning = false;
  o.SetProgramPath("  /opt/exiftool ");
  o.Save();
  // A key already in the file keeps its place, while new ones go to the end of [General], before
  // [Other]. The blanks around the program path were trimmed by SetProgramPath.
  EXPECT_EQ(ReadAll(Ini()),
            "; mine\r\n[General]\r\nTheme=dark\r\nSplitterPos=10\r\nProgramPath=/opt/exiftool\r\n"
            "CaptureConsoleOutput=0\r\nShowProgress=0\r\nWindowLeft=0\r\nWindowTop=25\r\nWindowRight=800\r\n"
            "WindowBottom=575\r\nKeepExifToolRunning=0\r\n[Other]\r\nA=1\r\n");
}

// The remembered places are written once they hold something, and emptied in place.
TEST_F(OptionsTest, RememberedPlacesRoundTripAndAppearOnlyOnceUsed) {
  TProgramOptions o(Ini());
  // A blank, "=" and ";" inside a path must survive, though the last two have a meaning of their
  // own in INI text.
  o.RecentFiles = {"/d/a b.sets", "/d/=x;y.sets"};
  o.LastSetsFile = "/d/a b.sets";
  o.LastFolder = "/photos";
  EXPECT_EQ(o.MassWriteThreshold, 20);
  // Zero differs from the default of 20, so it has to be written and read back as a real value.
  o.MassWriteThreshold = 0;
  o.MassWriteNotAsked = {"{A}{B}", "{C}"};
  o.Save();
  TProgramOptions read(Ini());
  read.Load();
  EXPECT_EQ(read.RecentFiles, o.RecentFiles);
  EXPECT_EQ(read.LastSetsFile, o.LastSetsFile);
  EXPECT_EQ(read.LastFolder, o.LastFolder);
  EXPECT_EQ(read.MassWriteThreshold, 0);
  EXPECT_EQ(read.MassWriteNotAsked, o.MassWriteNotAsked);

  read.RecentFiles = {"/d/c.sets"};
  read.LastSetsFile.clear();
  read.Save();
  const std::string text = ReadAll(Ini());
  // The list shrank from two entries to one: the second key is emptied, not removed, and Load then
  // skips the empty entry.
  EXPECT_NE(text.find("RecentFile1=/d/c.sets\r\nRecentFile2=\r\nLastSetsFile=\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("RecentFile3"), std::string::npos);
  read.Load();
  EXPECT_EQ(read.RecentFiles, std::vector<std::string>({"/d/c.sets"}));
}

TEST_F(OptionsTest, AFailedSaveRaisesTheErrorWithThePath) {
  // The settings path is a folder here, so writing a file to it must fail.
  TProgramOptions o(Dir.Path());
  try {
    o.Save();
    FAIL();
  } catch (const EWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + Dir.Path());
  }
}

#ifndef _WIN32
// A settings file that is there but cannot be read is never written over: the keys
// that could not be read would be lost. Saving says why, and nothing changes. For
// real, as a user without read permission: root drops to "nobody" in a child.
TEST_F(OptionsTest, ASettingsFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string theirs = "[General]\r\nSplitterPos=120\r\n[Other Program]\r\nKey=kept\r\n";
  WriteAll(Ini(), theirs);
  std::filesystem::permissions(Ini(), std::filesystem::perms::none);
  // A folder where a new file could be made in its place.
  std::filesystem::permissions(Dir.Path(), std::filesystem::perms::all);
  // True only if Load read nothing and Save then threw for this very path with the expected
  // reason. A Save that returns normally ends in false.
  auto refused = [&] {
    TProgramOptions o(Ini());
    o.Load();
    if (o.SplitterPos != 300) return false;  // nothing read: the defaults stay
    o.SplitterPos = 500;
    try {
      o.Save();
    } catch (const EWriteError& e) {
      return e.Path() == Ini() && e.Reason().find("cannot be read") != std::string::npos;
    }
    return false;
  };
  bool ok = false;
  // Root reads files whatever their permission bits, so the refusal can only be seen from an
  // ordinary user.
  if (geteuid() == 0) {
    // Giving up root cannot be undone within a process, so a child does it and the test itself
    // keeps its rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool childOk = false;
      try {
        // The group goes first, since setgid needs the rights that setuid gives away. The access
        // checks then prove that the file is unreadable while its folder is writable, so a failing
        // Save cannot be blamed on the folder.
        childOk = setgid(65534) == 0 && setuid(65534) == 0 && access(Ini().c_str(), R_OK) != 0 &&
                  access(Dir.Path().c_str(), W_OK) == 0 && refused();
      } catch (...) {
      }
      // Leaves at once, without running destructors or the rest of the test program in the child;
      // the exit code carries the result.
      _exit(childOk ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  } else {
    ok = refused();
  }
  // The file must be readable again before its bytes can be compared.
  std::filesystem::permissions(Ini(), std::filesystem::perms(0644));
  EXPECT_TRUE(ok);
  EXPECT_EQ(ReadAll(Ini()), theirs);
}
#endif

#ifndef _WIN32  // a POSIX search path: ":" between folders, executable files only
TEST_F(OptionsTest, ToolPathFallsBackToTheToolBesideTheProgramThenToTheSearchPath) {
  const char* saved = std::getenv("PATH");
  // Copied, because the setenv calls below may invalidate the pointer from getenv.
  const std::string path = saved ? saved : "";
  // Search-path folders: one without the tool, one with a file that is not executable,
  // then one with the tool.
  for (const char* folder : {"empty", "plain", "bin"}) std::filesystem::create_directory(Dir.File(folder));
  WriteAll(Dir.File("plain/exiftool"), "");
  WriteAll(Dir.File("bin/exiftool"), "");
  std::filesystem::permissions(Dir.File("bin/exiftool"), std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  setenv("PATH", Dir.File("empty").c_str(), 1);
  TProgramOptions o(Ini());
  o.ProgramFile = Dir.File("corvane");
  EXPECT_EQ(o.GetProgramPath(), "");
  // The leading ":" makes an empty first entry. The search must get past it, past a folder without
  // the tool and past a file that cannot be executed, to reach bin.
  setenv("PATH", (":" + Dir.File("empty") + ":" + Dir.File("plain") + ":" + Dir.File("bin")).c_str(), 1);
  EXPECT_EQ(o.GetProgramPath(), Dir.File("bin/exiftool"));
  WriteAll(Dir.File(ToolFileName()), "");
  EXPECT_EQ(o.GetProgramPath(), Dir.File(ToolFileName()));
  // Finding a tool does not store it: the option stays empty, so each call looks again.
  EXPECT_EQ(o.ProgramPath, "");
  o.SetProgramPath("/no/such/tool");
  // A path set by the user is returned as it stands, even when no such file exists, and wins over
  // the tool beside the program.
  EXPECT_EQ(o.GetProgramPath(), "/no/such/tool");
  setenv("PATH", path.c_str(), 1);
}
#endif

TEST(ProgramFile, PathRules) {
  EXPECT_EQ(ChangeFileExt("/opt/corvane", ".ini"), "/opt/corvane.ini");
  EXPECT_EQ(ChangeFileExt("/opt/a.b/corvane.bin", ".sets"), "/opt/a.b/corvane.sets");
  EXPECT_EQ(ExtractFileName("/data/Work.sets"), "Work.sets");
  EXPECT_EQ(ExtractFilePath("/data/Work.sets"), "/data/");
}

TEST(ProgramFile, TheStarterCatalogueIsFoundOnlyBesideAnInstalledProgram) {
  namespace fs = std::filesystem;
  TempDir dir;
  fs::create_directories(dir.File("prefix/bin"));
  EXPECT_EQ(StarterCatalogueFile(dir.File("prefix/bin/corvane")), "");
  fs::create_directories(dir.File("prefix/share/corvane/examples"));
  // The examples folder alone is not enough; the catalogue file itself must be there.
  EXPECT_EQ(StarterCatalogueFile(dir.File("prefix/bin/corvane")), "");
  WriteAll(dir.File("prefix/share/corvane/examples/starter.sets"), "[General]\r\n");
  const std::string found = StarterCatalogueFile(dir.File("prefix/bin/corvane"));
  ASSERT_FALSE(found.empty());
  // Compared as files, not as text, so a different spelling of the same path also passes. Both
  // must exist, or equivalent throws.
  EXPECT_TRUE(fs::equivalent(PathFromUtf8(found), PathFromUtf8(dir.File("prefix/share/corvane/examples/starter.sets"))));
}

#ifndef _WIN32
TEST(ProgramFile, DataFilesLiveBesideAPortableProgramAndPerUserForAnInstalledOne) {
  TempDir dir;
  EXPECT_EQ(ProgramDataFile(dir.File("corvane"), ".ini"), dir.File("corvane.ini"));
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
  // /proc takes no new files, not even from root.
  EXPECT_EQ(ProgramDataFile("/proc/corvane", ".sets"), dir.File("config/corvane/corvane.sets"));
  // Asking for the path also creates the per-user folder, so a caller can write there directly.
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("config/corvane")));
  // A writable bin folder of an install (~/.local, or run as root) is not for documents.
  std::filesystem::create_directories(dir.File("prefix/bin"));
  EXPECT_EQ(ProgramDataFile(dir.File("prefix/bin/corvane"), ".ini"), dir.File("prefix/bin/corvane.ini"));
  // This folder is what marks an install: before it exists, the same program in prefix/bin counts
  // as portable.
  std::filesystem::create_directories(dir.File("prefix/share/corvane"));
  EXPECT_EQ(ProgramDataFile(dir.File("prefix/bin/corvane"), ".ini"), dir.File("config/corvane/corvane.ini"));
  // A variable that was not set is removed again, since an empty value is not the same as none.
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}
#endif

}  // namespace
