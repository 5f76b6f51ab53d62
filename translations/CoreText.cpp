/*
 * Turns English messages built by code that does not translate into the user's language, by
 * recognising their wording. A message is compared with a fixed table of patterns; the first that
 * fits gives a translatable template, and the parts the pattern captured are put through the same
 * lookup before they fill its markers. Text that fits no pattern comes back as it was, so a
 * message whose wording is changed without its table entry quietly stays in English. The table is
 * built once and not changed after that, while the translation is looked up on each call.
 */
#include "translations/CoreText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <vector>

namespace corvane {

namespace {
// One known message in two forms that have to agree: the pattern needs as many capturing groups as
// the template has numbered markers, and in the same order, since group 1 fills %1, group 2 fills
// %2 and so on.
struct TCoreText {
  // Anchored at both ends, so a known phrase inside a longer sentence does not count as a match.
  // Literal brackets are escaped to keep them from becoming groups and shifting the numbering.
  QRegularExpression Shape;  // the English text; its groups are the arguments
  // Points at a string literal, so it needs no freeing. It stays in English here; the macro round
  // it in the table marks it for extraction and translates nothing.
  const char* Text;          // the same for lupdate, with %1, %2, ... for the groups
};

// The order of the entries matters, because the lookup stops at the first match. "is damaged: it
// holds 5000 set sections ..." also fits the general "is damaged: (.*)", so the specific entry has
// to come first or its sentence would be carried along whole as an untranslated argument.
const std::vector<TCoreText>& Texts() {
  // The sets file's problems, a save's backup, a run's table; longer shapes first
  // where a shorter one would take them too.
  static const std::vector<TCoreText> texts = {
      {QRegularExpression("^cannot be read \\((.*)\\)$"),
       QT_TRANSLATE_NOOP("CoreText", "cannot be read (%1)")},
      {QRegularExpression("^is too large to be a sets file \\((\\d+) MB\\)$"),
       QT_TRANSLATE_NOOP("CoreText", "is too large to be a sets file (%1 MB)")},
      {QRegularExpression("^is empty$"),
       QT_TRANSLATE_NOOP("CoreText", "is empty")},
      {QRegularExpression("^holds binary data, not a sets file$"),
       QT_TRANSLATE_NOOP("CoreText", "holds binary data, not a sets file")},
      {QRegularExpression("^has no \\[General\\] section, so it is not a sets file$"),
       QT_TRANSLATE_NOOP("CoreText", "has no [General] section, so it is not a sets file")},
      {QRegularExpression("^is damaged: it holds (\\d+) set sections of a few bytes each; the first (\\d+) are read$"),
       QT_TRANSLATE_NOOP("CoreText", "is damaged: it holds %1 set sections of a few bytes each; the first %2 are read")},
      {QRegularExpression("^the file ends inside set (\\d+), so (\\d+) of its (\\d+) sets? could be read$"),
       QT_TRANSLATE_NOOP("CoreText", "the file ends inside set %1, so %2 of its %3 sets could be read")},
      {QRegularExpression("^the file ends before set (\\d+), so (\\d+) of its (\\d+) sets? could be read$"),
       QT_TRANSLATE_NOOP("CoreText", "the file ends before set %1, so %2 of its %3 sets could be read")},
      {QRegularExpression("^the file ends inside preset (\\d+), so (\\d+) of its (\\d+) presets? could be read$"),
       QT_TRANSLATE_NOOP("CoreText", "the file ends inside preset %1, so %2 of its %3 presets could be read")},
      {QRegularExpression("^the file ends before preset (\\d+), so (\\d+) of its (\\d+) presets? could be read$"),
       QT_TRANSLATE_NOOP("CoreText", "the file ends before preset %1, so %2 of its %3 presets could be read")},
      {QRegularExpression("^set (\\d+) of (\\d+) is empty, so (\\d+) of the (\\d+) sets? could be read$"),
       QT_TRANSLATE_NOOP("CoreText", "set %1 of %2 is empty, so %3 of the %4 sets could be read")},
      {QRegularExpression("^set (\\d+) of (\\d+) is missing, so (\\d+) of the (\\d+) sets? could be read$"),
       QT_TRANSLATE_NOOP("CoreText", "set %1 of %2 is missing, so %3 of the %4 sets could be read")},
      {QRegularExpression("^preset (\\d+) of (\\d+) is empty, so (\\d+) of the (\\d+) presets? could be read$"),
       QT_TRANSLATE_NOOP("CoreText", "preset %1 of %2 is empty, so %3 of the %4 presets could be read")},
      {QRegularExpression("^preset (\\d+) of (\\d+) is missing, so (\\d+) of the (\\d+) presets? could be read$"),
       QT_TRANSLATE_NOOP("CoreText", "preset %1 of %2 is missing, so %3 of the %4 presets could be read")},
      {QRegularExpression("^is damaged: (.*)$"),
       QT_TRANSLATE_NOOP("CoreText", "is damaged: %1")},
      {QRegularExpression("^a folder has the backup's name$"),
       QT_TRANSLATE_NOOP("CoreText", "a folder has the backup's name")},
      {QRegularExpression("^the backup could not be made$"),
       QT_TRANSLATE_NOOP("CoreText", "the backup could not be made")},
      {QRegularExpression("^the file could not be read: (.*)$"),
       QT_TRANSLATE_NOOP("CoreText", "the file could not be read: %1")},
      {QRegularExpression("^the backup could not be replaced$"),
       QT_TRANSLATE_NOOP("CoreText", "the backup could not be replaced")},
      {QRegularExpression("^Parsing stopped at line (\\d+): (.*)\\.$"),
       QT_TRANSLATE_NOOP("CoreText", "Parsing stopped at line %1: %2.")},
      {QRegularExpression("^(.*) \\(tag \"(.*)\"\\)$"),
       QT_TRANSLATE_NOOP("CoreText", "%1 (tag \"%2\")")},
      {QRegularExpression("^a colon was expected after \"(.*)\"$"),
       QT_TRANSLATE_NOOP("CoreText", "a colon was expected after \"%1\"")},
      {QRegularExpression("^an escape in a text is cut short$"),
       QT_TRANSLATE_NOOP("CoreText", "an escape in a text is cut short")},
      {QRegularExpression("^an escape in a text is not hexadecimal$"),
       QT_TRANSLATE_NOOP("CoreText", "an escape in a text is not hexadecimal")},
      {QRegularExpression("^a text was expected$"),
       QT_TRANSLATE_NOOP("CoreText", "a text was expected")},
      {QRegularExpression("^a text is never closed$"),
       QT_TRANSLATE_NOOP("CoreText", "a text is never closed")},
      {QRegularExpression("^a text holds a control character$"),
       QT_TRANSLATE_NOOP("CoreText", "a text holds a control character")},
      {QRegularExpression("^a text holds an unknown escape$"),
       QT_TRANSLATE_NOOP("CoreText", "a text holds an unknown escape")},
      {QRegularExpression("^a value is not valid JSON$"),
       QT_TRANSLATE_NOOP("CoreText", "a value is not valid JSON")},
      {QRegularExpression("^values are nested too deeply$"),
       QT_TRANSLATE_NOOP("CoreText", "values are nested too deeply")},
      {QRegularExpression("^a value is missing$"),
       QT_TRANSLATE_NOOP("CoreText", "a value is missing")},
      {QRegularExpression("^a record's name was expected$"),
       QT_TRANSLATE_NOOP("CoreText", "a record's name was expected")},
      {QRegularExpression("^a list or record is not closed properly$"),
       QT_TRANSLATE_NOOP("CoreText", "a list or record is not closed properly")},
      {QRegularExpression("^a list is not closed properly$"),
       QT_TRANSLATE_NOOP("CoreText", "a list is not closed properly")},
      {QRegularExpression("^a tag name was expected$"),
       QT_TRANSLATE_NOOP("CoreText", "a tag name was expected")},
      {QRegularExpression("^a comma or the record's end was expected$"),
       QT_TRANSLATE_NOOP("CoreText", "a comma or the record's end was expected")},
      {QRegularExpression("^the output is not a JSON list of files$"),
       QT_TRANSLATE_NOOP("CoreText", "the output is not a JSON list of files")},
      {QRegularExpression("^a file's record was expected$"),
       QT_TRANSLATE_NOOP("CoreText", "a file's record was expected")},
      {QRegularExpression("^a line has more fields than the header names$"),
       QT_TRANSLATE_NOOP("CoreText", "a line has more fields than the header names")},
      {QRegularExpression("^the output ends inside a quoted field$"),
       QT_TRANSLATE_NOOP("CoreText", "the output ends inside a quoted field")},
      {QRegularExpression("^the output ends inside a file's record$"),
       QT_TRANSLATE_NOOP("CoreText", "the output ends inside a file's record")},
      {QRegularExpression("^the output ends before the list of files is closed$"),
       QT_TRANSLATE_NOOP("CoreText", "the output ends before the list of files is closed")},
  };
  // The reference stays valid until the program ends, as the table is a function-local static,
  // built on the first call.
  return texts;
}
}  // namespace

QString CoreText(const QString& text) {
  for (const TCoreText& known : Texts()) {
    const QRegularExpressionMatch match = known.Shape.match(text);
    if (!match.hasMatch()) continue;
    // The context has to be the same "CoreText" the table's entries are marked with, or no
    // translation is found. Without one, Qt hands back the English template, markers included, and
    // the steps below still fill it.
    QString translated = QCoreApplication::translate("CoreText", known.Text);
    // Each argument may itself be a known text ("...: the backup could not be made").
    QStringList arguments;
    // Group 0 is the whole match, so counting starts at 1; starting at 0 would look up the same
    // text again without end. An entry without groups gives a last index of 0 and skips the loop.
    for (int i = 1; i <= match.lastCapturedIndex(); ++i) arguments << CoreText(match.captured(i));
    // QString::arg fills the lowest-numbered marker left, so the arguments go in by group order
    // even where a translation places %2 before %1. For "set 4 of 9 is missing, so 8 of the 9 sets
    // could be read" they are 4, 9, 8 and 9.
    for (const QString& argument : arguments) translated = translated.arg(argument);
    return translated;
  }
  // Also the normal way out for captured numbers, tag names and empty captures, which match no
  // entry.
  return text;
}

// Reads the bytes as UTF-8, which is what fromStdString expects.
QString CoreText(const std::string& text) { return CoreText(QString::fromStdString(text)); }

}  // namespace corvane
