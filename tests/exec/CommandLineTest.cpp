#include <gtest/gtest.h>

#include "exec/CommandLine.h"

using namespace corvane;

namespace {

const QString kTool = QStringLiteral("C:\\Tools\\exiftool.exe");
const QString kLine = QStringLiteral("-one -two -three ");  // two sets, each followed by a blank

TEST(CommandLine, ReproducesTheFourExampleLines) {
  EXPECT_EQ(ComposeRun(kTool, kLine).CommandLine, "\"C:\\Tools\\exiftool.exe\" -one -two -three ");
  EXPECT_EQ(ComposeRun(kTool, "").CommandLine, "\"C:\\Tools\\exiftool.exe\" ");
  EXPECT_EQ(ComposeBrowseFolder(kTool, kLine, "D:\\Photos").CommandLine,
            "\"C:\\Tools\\exiftool.exe\" -one -two -three  \"D:\\Photos\"");
  EXPECT_EQ(ComposeDroppedFiles(kTool, kLine, {"D:\\a.jpg", "D:\\b.jpg"}).CommandLine,
            "\"C:\\Tools\\exiftool.exe\" -one -two -three  \"D:\\a.jpg\" \"D:\\b.jpg\" ");
  EXPECT_EQ(ComposeBrowseFolder(kTool, "", "C:\\").CommandLine, "\"C:\\Tools\\exiftool.exe\"  \"C:\\\"");
}

TEST(CommandLine, PathsBecomeOneArgumentEachAndAreNeverSplit) {
  const QStringList files = {"a b.jpg", "-rf", "x\"y$z`;.jpg", "/long/" + QString(300, 'n')};
  const TLaunch launch = ComposeDroppedFiles("/usr/bin/exiftool", "-s -G ", files);
  EXPECT_EQ(launch.Program, "/usr/bin/exiftool");
  EXPECT_EQ(launch.Arguments, QStringList({"-s", "-G"}) + files);
  EXPECT_EQ(ComposeBrowseFolder("t", "", "/my photos").Arguments, QStringList({"/my photos"}));
}

TEST(SplitParameters, FollowsQuotingRulesWithoutExpansion) {
  struct Case {
    QString line;
    QStringList args;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"-a  -b\t-c\r\n-d ", {"-a", "-b", "-c", "-d"}},
      {"-if \"$Make eq 'Canon'\"", {"-if", "$Make eq 'Canon'"}},
      {"'$HOME `x` \\n'", {"$HOME `x` \\n"}},
      {"\"a \\\"q\\\" \\\\ \\n\"", {"a \"q\" \\ \\n"}},
      {"-tag=\"a b\"c'd e'", {"-tag=a bcd e"}},
      {"\"\" ''", {"", ""}},
      {"C:\\dir\\x *.jpg ;|&", {"C:\\dir\\x", "*.jpg", ";|&"}},
      {"\"unclosed rest", {"unclosed rest"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitParameters(c.line), c.args) << c.line.toStdString();
}

}  // namespace
