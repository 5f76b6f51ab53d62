// The translation files against the code: none may lag behind it, and every text
// must be translated without losing what the program fills in or the keys it offers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

QStringList TsFiles() {
  const QDir dir(CORVANE_SOURCE_DIR "/translations");
  QStringList files;
  for (const QString& name : dir.entryList({"corvane_*.ts"}, QDir::Files)) files << dir.filePath(name);
  return files;
}

// English is the source language: its file holds the plural forms alone.
bool IsEnglish(const QString& ts) { return ts.endsWith(QStringLiteral("/corvane_en.ts")); }

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TMessage {
  QString Context, Source, Comment;
  QStringList Forms;  // the translation, or each plural form
  bool Unfinished = false;
  bool Numerus = false;
};

// An element's text; lupdate writes a carriage return as an element of its own
// (<byte value="xd"/>).
QString ElementText(QXmlStreamReader& xml) {
  QString text;
  for (int depth = 1; depth > 0 && !xml.atEnd();) {
    xml.readNext();
    if (xml.isCharacters()) text += xml.text();
    if (xml.isStartElement()) {
      ++depth;
      if (xml.name() == u"byte") text += QChar(xml.attributes().value("value").mid(1).toUShort(nullptr, 16));
    }
    if (xml.isEndElement()) --depth;
  }
  return text;
}

QList<TMessage> Messages(const QString& ts) {
  QList<TMessage> messages;
  QXmlStreamReader xml(Read(ts));
  QString context;
  TMessage m;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) {
      if (xml.isEndElement() && xml.name() == u"message") messages << m;
      continue;
    }
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"message") {
      m = TMessage{context, {}, {}, {}, false, xml.attributes().value("numerus") == u"yes"};
    } else if (xml.name() == u"source") {
      m.Source = ElementText(xml);
    } else if (xml.name() == u"comment") {
      m.Comment = xml.readElementText();
    } else if (xml.name() == u"translation") {
      m.Unfinished = !xml.attributes().value("type").isEmpty();
      if (!m.Numerus) {
        const QString text = ElementText(xml);
        if (!text.isEmpty()) m.Forms << text;
      }
    } else if (xml.name() == u"numerusform") {
      m.Forms << ElementText(xml);
    }
  }
  EXPECT_FALSE(xml.hasError()) << ts.toStdString() << ": " << xml.errorString().toStdString();
  return messages;
}

// "%1 %2", each once and in order, whatever order the text uses them in.
std::string Placeholders(const QString& text) {
  static const QRegularExpression mark(QStringLiteral("%[1-9][0-9]?"));
  QSet<QString> found;
  for (const QRegularExpressionMatch& m : mark.globalMatch(text)) found << m.captured();
  QStringList sorted(found.begin(), found.end());
  sorted.sort();
  return sorted.join(' ').toStdString();
}

// The letter after a single "&", or none.
QString Mnemonic(const QString& text) {
  static const QRegularExpression mark(QStringLiteral("&([^&])"));
  const QString plain = QString(text).replace("&&", "");
  const QRegularExpressionMatch m = mark.match(plain);
  return m.hasMatch() ? m.captured(1) : QString();
}

// A C++ string literal's text, as far as the program's texts use escapes.
QString Unescaped(const QString& literal) {
  QString text;
  for (qsizetype i = 0; i < literal.size(); ++i) {
    if (literal[i] != u'\\' || i + 1 == literal.size()) {
      text += literal[i];
      continue;
    }
    const QChar c = literal[++i];
    text += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
  }
  return text;
}

// The sources lupdate reads, from its list.
QStringList LupdateSources() {
  QStringList files;
  for (const QString& line : QString::fromUtf8(Read(CORVANE_LUPDATE_LIST)).split('\n'))
    if (!line.isEmpty() && !line.startsWith("-I")) files << line;
  return files;
}

QString Leading(const QString& t) { return t.left(t.size() - QString(t).remove(QRegularExpression("^\\s+")).size()); }
QString Trailing(const QString& t) { return t.right(t.size() - QString(t).remove(QRegularExpression("\\s+$")).size()); }

}  // namespace

TEST(Translations, EachTsFileIsUpToDateWithTheCode) {
  const QStringList files = TsFiles();
  ASSERT_FALSE(files.isEmpty());
  QTemporaryDir temp;
  for (const QString& ts : files) {
    const QString copy = temp.filePath(QFileInfo(ts).fileName());
    ASSERT_TRUE(QFile::copy(ts, copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(CORVANE_SOURCE_DIR);
    QStringList options = QString(CORVANE_LUPDATE_OPTIONS).split('|');
    if (IsEnglish(ts)) options << "-pluralonly";
    lupdate.start(CORVANE_LUPDATE, QStringList{"@" CORVANE_LUPDATE_LIST} + options + QStringList{"-ts", copy});
    ASSERT_TRUE(lupdate.waitForFinished(60000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const QStringList now = QString::fromUtf8(Read(copy)).split('\n');
    const QStringList kept = QString::fromUtf8(Read(ts)).split('\n');
    qsizetype line = 0;
    while (line < now.size() && line < kept.size() && now[line] == kept[line]) ++line;
    EXPECT_TRUE(now == kept) << ts.toStdString()
                             << " is out of date with the code: build the update_translations target, translate "
                                "what is new and commit. From line "
                             << line + 1 << " the code makes: " << now.mid(line, 6).join('\n').toStdString();
  }
}

// lupdate skips a call it cannot read (a text it does not see stays English for
// everyone), so each text the code hands to a translation must be in the .ts files.
TEST(Translations, LupdateSeesEveryTextTheCodeTranslates) {
  QStringList known;
  for (const QString& ts : TsFiles())
    for (const TMessage& m : Messages(ts)) known << m.Context + u'\x1f' + m.Source;
  // tr("TEXT"...), or translate("CONTEXT", "TEXT"...) and its markers.
  static const QRegularExpression call(QString::fromUtf8(
      R"re(\btr\(\s*()"((?:[^"\\]|\\.)*)"|\b(?:translate|QT_TRANSLATE_N?_NOOP)\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)")re"));
  int seen = 0;
  for (const QString& source : LupdateSources()) {
    const QString code = QString::fromUtf8(Read(source));
    for (const QRegularExpressionMatch& m : call.globalMatch(code)) {
      // tr() names no context: any will do. The text may go on in further literals.
      const bool named = m.capturedStart(3) >= 0;
      const QString context = named ? m.captured(3) : QString(), text = Unescaped(m.captured(named ? 4 : 2));
      const bool found = std::any_of(known.begin(), known.end(), [&](const QString& k) {
        const QString c = k.section(u'\x1f', 0, 0), s = k.section(u'\x1f', 1);
        return (context.isEmpty() || c == context) && s.startsWith(text);
      });
      ++seen;
      EXPECT_TRUE(found) << source.toStdString() << ": \"" << text.toStdString()
                         << "\" is not in the .ts files: write the call so that lupdate reads it";
    }
  }
  EXPECT_GT(seen, 300);
}

TEST(Translations, EveryTextIsTranslatedKeepingWhatIsFilledInAndItsKeys) {
  for (const QString& ts : TsFiles()) {
    const QList<TMessage> messages = Messages(ts);
    if (!IsEnglish(ts)) {
      EXPECT_GT(messages.size(), 100) << ts.toStdString();
    }
    for (const TMessage& m : messages) {
      const std::string where = QFileInfo(ts).fileName().toStdString() + ", " + m.Context.toStdString() + ": \"" +
                                m.Source.toStdString() + "\"";
      // A class of ours named without its namespace is one lupdate misread: the
      // program would look for it under another name and show English.
      EXPECT_FALSE(QRegularExpression("^T[A-Z]\\w*$").match(m.Context).hasMatch()) << where;
      EXPECT_FALSE(m.Unfinished) << where << " has no translation";
      EXPECT_FALSE(m.Forms.isEmpty()) << where << " has no translation";
      for (const QString& form : m.Forms) {
        EXPECT_FALSE(form.isEmpty()) << where << " lacks a plural form";
        EXPECT_EQ(Placeholders(form), Placeholders(m.Source)) << where << " -> \"" << form.toStdString() << "\"";
        EXPECT_EQ(form.count("&&"), m.Source.count("&&")) << where << " -> \"" << form.toStdString() << "\"";
        EXPECT_EQ(Mnemonic(form).isEmpty(), Mnemonic(m.Source).isEmpty()) << where << " -> \"" << form.toStdString() << "\"";
        // Texts are joined to others with their blanks and line breaks.
        EXPECT_EQ(Leading(form), Leading(m.Source)) << where << " -> \"" << form.toStdString() << "\"";
        EXPECT_EQ(Trailing(form), Trailing(m.Source)) << where << " -> \"" << form.toStdString() << "\"";
      }
    }
  }
}
