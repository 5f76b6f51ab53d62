// What only Windows does: files in the ANSI code page, the per-user folder under
// %APPDATA%, the tool's .exe name, and saves that must replace a file that exists
// (a plain rename there refuses to). Runs in the Windows build, under Wine in CI.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "engine/Engine.h"
#include "options/Options.h"
#include "platform/CodePage.h"
#include "platform/ProgramFile.h"
#include "platform/SafeFile.h"
#include "tests/TempDir.h"

using namespace corvane;
using namespace corvane::test;
namespace fs = std::filesystem;

namespace {

const std::string kCafe = "caf\xC3\xA9";              // fits Windows-1252
const std::string kCheck = "caf\xC3\xA9 \xE2\x9C\x93";  // a check mark fits no ANSI code page

// The expected bytes are those of Windows-1252, the ANSI code page of Western
// systems and of Wine's default locale.
bool AnsiIsWestern() { return GetACP() == 1252; }

// A path below the test folder, with Windows separators.
std::string WinPath(const TempDir& dir, const std::string& name) {
  return PathToUtf8(PathFromUtf8(dir.Path()).make_preferred() / PathFromUtf8(name));
}

class EnvVar {
 public:
  EnvVar(const char* name, const std::string& value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    _putenv_s(name, value.c_str());
  }
  ~EnvVar() { _putenv_s(FName, FOld.c_str()); }

 private:
  const char* FName;
  std::string FOld;
};

TEST(WindowsCodePage, WritesAnsiWhenEveryCharacterFitsElseUtf8WithByteOrderMark) {
  if (!AnsiIsWestern()) GTEST_SKIP() << "ANSI code page " << GetACP();
  EXPECT_EQ(EncodeFileText(kCafe), "caf\xE9");
  EXPECT_EQ(EncodeFileText("plain"), "plain");
  EXPECT_EQ(EncodeFileText(kCheck), "\xEF\xBB\xBF" + kCheck);
  // No "best fit": a character that only looks like one of the code page's is not
  // quietly replaced by it.
  EXPECT_EQ(EncodeFileText("\xE2\x88\x92"), "\xEF\xBB\xBF\xE2\x88\x92");  // minus sign
  EXPECT_EQ(DecodeFileText("caf\xE9 \x80"), kCafe + " \xE2\x82\xAC");
  EXPECT_EQ(DecodeFileText("\xEF\xBB\xBF" + kCheck), kCheck);
  // A file from Linux or macOS: UTF-8 without a mark, read as UTF-8.
  EXPECT_EQ(DecodeFileText(kCafe + " " + kCheck), kCafe + " " + kCheck);
  EXPECT_EQ(DecodeFileText("plain"), "plain");
}

TEST(WindowsCodePage, SetsFileIsAnsiUnlessANameNeedsUtf8) {
  if (!AnsiIsWestern()) GTEST_SKIP() << "ANSI code page " << GetACP();
  TempDir dir;
  for (const std::string& name : {kCafe, kCheck}) {
    SCOPED_TRACE(name);
    TFileContainer doc;
    doc.FileName = WinPath(dir, "doc.sets");
    auto set = std::make_unique<TParameterSet>();
    set->Name = name;
    set->Parameters = "-Comment=" + name;
    doc.AddSet(std::move(set));
    doc.SaveToFile();

    const std::string bytes = ReadAll(doc.FileName);
    const bool fits = name == kCafe;
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0) == 0, !fits);
    EXPECT_NE(bytes.find(fits ? "Name=caf\xE9\r\n" : "Name=" + kCheck + "\r\n"), std::string::npos);

    TFileContainer again;
    again.FileName = doc.FileName;
    again.LoadFromFile();
    ASSERT_EQ(again.SetCount(), 1);
    EXPECT_EQ(again.GetSet(0)->Name, name);
    EXPECT_EQ(again.GetSet(0)->Parameters, "-Comment=" + name);
  }
}

TEST(WindowsCodePage, SettingsFileKeepsAToolPathThatLeavesTheCodePage) {
  if (!AnsiIsWestern()) GTEST_SKIP() << "ANSI code page " << GetACP();
  TempDir dir;
  for (const std::string& tool : {"C:\\Outils\\" + kCafe + "\\exiftool.exe", "C:\\" + kCheck + "\\exiftool.exe"}) {
    SCOPED_TRACE(tool);
    TProgramOptions o(WinPath(dir, "corvane.ini"));
    o.SetProgramPath(tool);
    o.Save();
    const bool fits = tool.find("\xE2\x9C\x93") == std::string::npos;
    EXPECT_EQ(ReadAll(o.SettingsFileName).rfind("\xEF\xBB\xBF", 0) == 0, !fits);
    TProgramOptions again(o.SettingsFileName);
    again.Load();
    EXPECT_EQ(again.ProgramPath, tool);
  }
}

TEST(WindowsFolders, PerUserFilesLiveUnderAppData) {
  TempDir dir;
  const std::string appData = WinPath(dir, "Roaming");
  EnvVar env("APPDATA", appData);
  EXPECT_EQ(UserConfigFolder(), appData + "\\Corvane");

  // A portable copy keeps its files beside itself, as the program was designed.
  fs::create_directories(PathFromUtf8(WinPath(dir, "Corvane\\bin")));
  const std::string program = WinPath(dir, "Corvane\\bin\\corvane.exe");
  EXPECT_EQ(ProgramDataFile(program, ".ini"), WinPath(dir, "Corvane\\bin\\corvane.ini"));
  // An installed one (a bin folder beside share\corvane) keeps them per user.
  fs::create_directories(PathFromUtf8(WinPath(dir, "Corvane\\share\\corvane")));
  EXPECT_EQ(ProgramDataFile(program, ".sets"), appData + "\\Corvane\\corvane.sets");
  EXPECT_TRUE(fs::is_directory(PathFromUtf8(appData + "\\Corvane")));
}

TEST(WindowsFolders, ProgramPathRulesUseBackslashSlashAndColon) {
  EXPECT_EQ(ChangeFileExt("C:\\Tools\\Corvane.exe", ".ini"), "C:\\Tools\\Corvane.ini");
  EXPECT_EQ(ChangeFileExt("C:\\my.tools\\Corvane", ".ini"), "C:\\my.tools\\Corvane.ini");
  EXPECT_EQ(ExtractFileName("C:\\Photos/Trip\\Work.sets"), "Work.sets");
  EXPECT_EQ(ExtractFileName("D:Work.sets"), "Work.sets");
  EXPECT_EQ(ExtractFilePath("C:\\Photos\\Work.sets"), "C:\\Photos\\");
  // The running program finds itself as a Windows path.
  const std::string self = ProgramFilePath();
  EXPECT_EQ(ExtractFileName(self), "test_windows.exe");
  EXPECT_TRUE(FileExists(self));
}

TEST(WindowsTool, TheToolIsExiftoolExeBesideTheProgram) {
  EXPECT_STREQ(ToolFileName(), "exiftool.exe");
  TempDir dir;
  TProgramOptions o(WinPath(dir, "Corvane.ini"));
  o.ProgramFile = WinPath(dir, "Corvane.exe");
  EXPECT_EQ(o.GetProgramPath(), "");
  WriteAll(WinPath(dir, "exiftool"), "not the tool");
  EXPECT_EQ(o.GetProgramPath(), "");
  WriteAll(WinPath(dir, "exiftool.exe"), "MZ");
  EXPECT_EQ(o.GetProgramPath(), WinPath(dir, "exiftool.exe"));
}

TEST(WindowsSafeSave, ReplacesTheFileAndItsBackupEveryTime) {
  TempDir dir;
  // A folder and a name outside the ANSI code page: paths go through the wide API.
  const std::string folder = WinPath(dir, "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE \xE2\x9C\x93");
  fs::create_directories(PathFromUtf8(folder));
  const std::string path = folder + "\\\xE2\x9C\x93.sets";
  for (const char* content : {"first", "second", "third", "fourth"}) WriteFileSafely(path, content, true);
  EXPECT_EQ(ReadFileBytes(path).value_or(""), "fourth");
  EXPECT_EQ(ReadFileBytes(path + ".bak").value_or(""), "third");
  EXPECT_EQ(std::distance(fs::directory_iterator(PathFromUtf8(folder)), fs::directory_iterator()), 2);

  // Without a backup the file is replaced in place all the same.
  WriteFileSafely(path, "fifth", false);
  EXPECT_EQ(ReadFileBytes(path).value_or(""), "fifth");
}

TEST(WindowsSafeSave, TheDocumentSavesOverItselfAndItsBackup) {
  TempDir dir;
  TFileContainer doc;
  doc.FileName = WinPath(dir, "doc.sets");
  for (const char* name : {"one", "two", "three"}) {
    auto set = std::make_unique<TParameterSet>();
    set->Name = name;
    doc.AddSet(std::move(set));
    doc.SaveToFile();
  }
  TFileContainer now, backup;
  now.FileName = doc.FileName;
  now.LoadFromFile();
  backup.FileName = doc.FileName + ".bak";
  backup.LoadFromFile();
  EXPECT_EQ(now.SetCount(), 3);
  EXPECT_EQ(backup.SetCount(), 2);
}

// Another program holding the file open without sharing deletion (an editor, a
// virus scanner) makes the replacement fail: the save says so, the file stays as it
// was, and the next save leaves no temporary file behind.
TEST(WindowsSafeSave, AFileHeldOpenElsewhereFailsCleanly) {
  TempDir dir;
  const std::string path = WinPath(dir, "held.sets");
  WriteFileSafely(path, "older", true);
  WriteFileSafely(path, "last good", true);
  HANDLE held = CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  bool threw = false;
  try {
    WriteFileSafely(path, "newest", true);
  } catch (const EWriteError& e) {
    threw = true;
    EXPECT_EQ(std::string(e.what()).rfind("Unable to write to " + path, 0), 0u) << e.what();
  }
  CloseHandle(held);
  EXPECT_TRUE(threw);
  EXPECT_EQ(ReadAll(path), "last good");
  // The next save clears whatever temporary file the held one kept from deletion.
  WriteFileSafely(path, "after", true);
  EXPECT_EQ(ReadAll(path), "after");
  EXPECT_EQ(ReadAll(path + ".bak"), "last good");
  for (const auto& entry : fs::directory_iterator(PathFromUtf8(dir.Path()))) {
    const std::string name = PathToUtf8(entry.path().filename());
    EXPECT_TRUE(name == "held.sets" || name == "held.sets.bak") << name;
  }
}

}  // namespace
