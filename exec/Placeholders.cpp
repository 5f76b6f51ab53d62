/*
 * Finds the {{...}} placeholders in sets of parameters and builds the argument list with values
 * put in their places. Walk cuts a text into plain pieces and placeholders, ParseAt reads one
 * placeholder, and MarkSet swaps each for a two-character marker. SplitFilled first scans all sets
 * for mistakes, then marks and splits each set, and only then replaces the markers through a fill
 * callback. That order keeps a value's blanks and quotes away from the splitter. The list of
 * placeholders found is shared across the sets, so a name used in two of them stands for one
 * value.
 */
#include "exec/Placeholders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvane {

namespace {

// A placeholder becomes these two characters while its text is split: a
// noncharacter that no typed text holds, then a private-use character that numbers it.
constexpr char16_t kMarker = 0xFDD0;
constexpr char16_t kFirstIndex = 0xE000;
// Numbers 0 to 0xFFF give the characters 0xE000 to 0xEFFF, which stay inside the private-use area
// and take one UTF-16 unit each. SplitFilled counts on a marker being exactly two units long.
constexpr int kMaxPlaceholders = 0x1000;

const QString kOpen = QStringLiteral("{{");
const QString kClose = QStringLiteral("}}");
const QString kLiteralOpen = QStringLiteral("{{{{");

struct TParsed {
  TPlaceholder Placeholder;
  qsizetype End = 0;  // just past the closing braces
};


// Reads "{{...}}" at index; false with the problem in error.
bool ParseAt(const QString& text, qsizetype index, TParsed& parsed, QString& error) {
  // The first "}}" ends the placeholder, so a default cannot contain one: "{{A=x}}}" gives the
  // default "x" and leaves the last brace as plain text.
  const qsizetype close = text.indexOf(kClose, index + 2);
  if (close < 0) {
    error = QCoreApplication::translate("Placeholders",
                                        "the placeholder at character %1 is never closed (a literal {{ is written {{{{)")
                .arg(index + 1);
    return false;
  }
  const QString body = text.mid(index + 2, close - index - 2);
  // Groups: 1 the name, 2 the whole kind, 3 the list inside choice(...), 4 the default.
  // "Size:choice(s|m)=m" gives "Size", "choice(s|m)", "s|m" and "m". The option lets a default
  // hold line breaks. A bare "choice" without parentheses still matches as a word and is turned
  // down below as an unknown kind.
  static const QRegularExpression form(
      QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(?::(choice\\(([^()]*)\\)|[A-Za-z]+))?(?:=(.*))?$"),
      QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = form.match(body);
  if (!m.hasMatch()) {
    error = QCoreApplication::translate("Placeholders",
                                        "the placeholder at character %1 is not {{Name}}, {{Name=default}} or "
                                        "{{Name:kind}} (a name holds letters, digits and _)")
                .arg(index + 1);
    return false;
  }
  TPlaceholder& p = parsed.Placeholder;
  p.Name = m.captured(1);
  const QString kind = m.captured(2);
  if (kind.startsWith(QStringLiteral("choice("))) {
    p.Kind = TPlaceholder::Choice;
    p.Choices = m.captured(3).split(u'|');
    // Splitting keeps empty parts, so "choice()" and "choice(a||b)" both end here.
    if (p.Choices.contains(QString())) {
      error = QCoreApplication::translate("Placeholders", "the placeholder at character %1 has an empty choice")
                  .arg(index + 1);
      return false;
    }
  } else if (kind.isEmpty() || kind == QStringLiteral("text")) {
    p.Kind = TPlaceholder::Text;
  } else if (kind == QStringLiteral("timeshift")) {
    p.Kind = TPlaceholder::TimeShift;
  } else if (kind == QStringLiteral("file")) {
    p.Kind = TPlaceholder::File;
  } else if (kind == QStringLiteral("folder")) {
    p.Kind = TPlaceholder::Folder;
  } else if (kind == QStringLiteral("datetime")) {
    p.Kind = TPlaceholder::DateTime;
  } else {
    error = QCoreApplication::translate("Placeholders",
                                        "the placeholder at character %1 has the unknown kind \"%2\" (known: text, "
                                        "timeshift, file, folder, datetime, choice(a|b))")
                .arg(index + 1)
                .arg(kind);
    return false;
  }
  // The start is -1 when the group took no part in the match. This tells "{{A=}}", whose default
  // is the empty text, from "{{A}}", which has none; the captured text is empty for both.
  p.HasDefault = m.capturedStart(4) >= 0;
  p.Default = m.captured(4);
  // A default that could never run is the set's mistake; files may come later.
  if (p.HasDefault && p.Kind != TPlaceholder::File && p.Kind != TPlaceholder::Folder) {
    if (const QString problem = ValueProblem(p, p.Default); !problem.isEmpty()) {
      error = QCoreApplication::translate("Placeholders", "the placeholder at character %1: its default %2")
                  .arg(index + 1)
                  .arg(problem);
      return false;
    }
  }
  parsed.End = close + 2;
  return true;
}

// Calls piece(text) for plain text and placeholder(parsed) for each placeholder, in order.
template <class Piece, class Holder>
bool Walk(const QString& text, QString& error, Piece piece, Holder placeholder) {
  // Pieces may be empty, as between two adjoining placeholders. On false, the pieces before the
  // problem have already been handed over, so a caller must drop what it gathered.
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype open = text.indexOf(kOpen, from);
    if (open < 0) break;
    piece(text.mid(from, open - from));
    // Tested before parsing, because a literal also begins with "{{". After it the walk goes on
    // behind all four braces, so "{{{{A}}" yields "{{" and then the plain text "A}}".
    if (text.mid(open, 4) == kLiteralOpen) {
      piece(kOpen);
      from = open + 4;
      continue;
    }
    TParsed parsed;
    if (!ParseAt(text, open, parsed, error)) return false;
    // A callback that returns false ends the walk and must have set the error itself.
    if (!placeholder(parsed.Placeholder)) return false;
    from = parsed.End;
  }
  piece(text.mid(from));
  return true;
}

// The set's text with markers in place of its placeholders; what each marker names.
bool MarkSet(const TNamedParameters& set, QList<TPlaceholder>& found, QString& marked, QStringList& names,
             QString& error) {
  // found carries over from set to set, while marked and names belong to this set alone, so marker
  // numbers start again at 0 for each set.
  const bool ok = Walk(
      set.Text, error, [&](const QString& piece) { marked += piece; },
      [&](const TPlaceholder& p) {
        const auto known = std::find_if(found.begin(), found.end(), [&](const TPlaceholder& f) { return f.Name == p.Name; });
        if (known == found.end()) {
          found << p;
          found.last().SetName = set.Name;
        } else if (known->Kind != p.Kind || known->Choices != p.Choices) {
          error = QCoreApplication::translate("Placeholders", "{{%1}} is asked for as %2 and as %3")
                      .arg(p.Name, known->Describe(), p.Describe());
          return false;
        }
        // The limit counts uses within one set, not distinct names, because each use takes a
        // number of its own.
        if (names.size() >= kMaxPlaceholders) {
          error = QCoreApplication::translate("Placeholders", "too many placeholders");
          return false;
        }
        // The number is the position in names: "{{X}} {{Y}} {{X}}" gets 0xE000, 0xE001 and 0xE002,
        // with names holding X, Y, X. The name must be appended after its number is taken.
        marked += QChar(kMarker);
        marked += QChar(static_cast<char16_t>(kFirstIndex + names.size()));
        names << p.Name;
        return true;
      });
  if (!ok) error = SetErrorText(set.Name, error);
  return ok;
}

// The value a run uses: the one given, else the default; false when there is none
// or it does not fit.
bool ValueFor(const TPlaceholder& p, const TRunValues& values, QString& value, QString& error) {
  // A value that is present but empty counts as given and does not fall back to the default.
  if (values.contains(p.Name)) {
    value = values.value(p.Name);
  } else if (p.HasDefault) {
    value = p.Default;
  } else {
    error = SetErrorText(p.SetName, QCoreApplication::translate("Placeholders", "no value for {{%1}}").arg(p.Name));
    return false;
  }
  // Defaults pass through here too; for a file or folder this is their first check, as ParseAt
  // leaves those out.
  if (const QString problem = ValueProblem(p, value); !problem.isEmpty()) {
    error = SetErrorText(p.SetName, QCoreApplication::translate("Placeholders", "{{%1}}: %2").arg(p.Name, problem));
    return false;
  }
  return true;
}

}  // namespace

QString TPlaceholder::Describe() const {
  // Indexed by TKind, so the order must follow the enum, and a new kind needs its word here.
  static const char* const kinds[] = {"text", "timeshift", "file", "folder", "datetime", "choice"};
  QString kind = QString::fromLatin1(kinds[Kind]);
  if (Kind == Choice) kind += u'(' + Choices.join(u'|') + u')';
  return QStringLiteral("%1 (%2)").arg(Name, kind);
}

TPlaceholderScan ScanPlaceholders(const QList<TNamedParameters>& sets) {
  TPlaceholderScan scan;
  for (const TNamedParameters& set : sets) {
    QString marked;
    QStringList names;
    // The marked text and names are thrown away; only found and the error matter. A problem in one
    // set clears the entries of the earlier ones too, so a caller gets the full list or none.
    if (!MarkSet(set, scan.Placeholders, marked, names, scan.ErrorText)) {
      scan.Placeholders.clear();
      break;
    }
  }
  return scan;
}

QString ValueProblem(const TPlaceholder& p, const QString& value) {
  // ExifTool's shift: [+-][Y:M:D ]H[:M[:S]], with fractions of a second and a zone.
  static const QRegularExpression shift(
      QStringLiteral("^[+-]?(\\d+(:\\d+){0,2} +)?\\d+(:\\d+){0,2}(\\.\\d+)?([+-]\\d{1,2}(:\\d{2})?)?$"));
  // The time, its seconds and the zone are optional: "2024:05:01", "2024:05:01 12:00" and
  // "2024:05:01 12:00:00+02:00" all fit. Only the shape is tested, not the range of the numbers.
  static const QRegularExpression dateTime(
      QStringLiteral("^\\d{4}:\\d{2}:\\d{2}( \\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?([+-]\\d{2}:\\d{2}|Z)?$"));
  switch (p.Kind) {
    case TPlaceholder::Text:
      return QString();
    case TPlaceholder::TimeShift:
      return shift.match(value).hasMatch()
                 ? QString()
                 : QCoreApplication::translate("Placeholders", "\"%1\" is not a time shift such as +1:30 or -0:0:1 2:00:00")
                       .arg(value);
    case TPlaceholder::DateTime:
      return dateTime.match(value).hasMatch()
                 ? QString()
                 : QCoreApplication::translate("Placeholders", "\"%1\" is not a date and time such as 2024:05:01 12:00:00")
                       .arg(value);
    case TPlaceholder::File:
      // Asks the disk at the time of the call, so the answer may change between filling a form and
      // starting the run. A relative path is taken from this process's current directory, and an
      // empty value fails.
      return QFileInfo(value).isFile() ? QString() : QCoreApplication::translate("Placeholders", "there is no file \"%1\"").arg(value);
    case TPlaceholder::Folder:
      return QFileInfo(value).isDir() ? QString() : QCoreApplication::translate("Placeholders", "there is no folder \"%1\"").arg(value);
    case TPlaceholder::Choice:
      return p.Choices.contains(value)
                 ? QString()
                 : QCoreApplication::translate("Placeholders", "\"%1\" is not one of %2")
                       .arg(value, p.Choices.join(QStringLiteral(", ")));
  }
  return QString();
}

namespace {

// Splits each set on its own with markers in place of its placeholders, then puts
// in what fill gives for each; the line shows the same.
template <class Fill>
TParameters SplitFilled(const QString& line, const QList<TNamedParameters>& sets, TSplitStyle style, Fill fill) {
  TParameters p;
  p.Line = line;
  // Every set is read before any value goes in, so that a later set's mistake is
  // the one reported, not a missing value before it.
  if (const TPlaceholderScan scan = ScanPlaceholders(sets); !scan.Ok()) {
    p.ErrorText = scan.ErrorText;
    return p;
  }
  QList<TPlaceholder> found;
  for (const TNamedParameters& set : sets) {
    QString marked;
    QStringList names;
    QString error;
    if (!MarkSet(set, found, marked, names, error)) {
      p.Arguments.clear();
      p.ErrorText = error;
      return p;
    }
    // The splitter sees markers, not values: with X set to "a b", "-Artist={{X}}" stays the one
    // argument "-Artist=a b", without quotes around the placeholder.
    const TSplitResult split = SplitCommandLine(marked, style);
    if (!split.Ok()) {
      p.Arguments.clear();
      p.ErrorText = SetErrorText(set.Name, split.ErrorText());
      return p;
    }
    for (QString argument : split.Arguments) {
      for (qsizetype at = argument.indexOf(QChar(kMarker)); at >= 0; at = argument.indexOf(QChar(kMarker), at)) {
        // Undoes the numbering of MarkSet, using the names of this same set; the name then leads
        // to the shared entry in found.
        const QString& name = names.value(argument.at(at + 1).unicode() - kFirstIndex);
        const auto placeholder =
            std::find_if(found.cbegin(), found.cend(), [&](const TPlaceholder& f) { return f.Name == name; });
        QString value;
        if (!fill(*placeholder, value, error)) {
          // Arguments of earlier sets are dropped as well, so an error never comes with part of a
          // command.
          p.Arguments.clear();
          p.ErrorText = error;
          return p;
        }
        argument.replace(at, 2, value);
        // Goes on behind the inserted value so that its text is not searched for markers. With the
        // marker at 8 and "Ann Lee" put in, the search resumes at 15.
        at += value.size();
      }
      p.Arguments << argument;
    }
  }
  if (found.isEmpty()) return p;
  // The line as the user reads it, the values in place.
  QString shown, error;
  Walk(
      line, error, [&](const QString& piece) { shown += piece; },
      [&](const TPlaceholder& placeholder) {
        QString value;
        // Taking the entry from found shows the first use's default, as the arguments do: for
        // "{{A=1}} {{A}}" with no value given, both places show 1.
        const auto known = std::find_if(found.cbegin(), found.cend(),
                                        [&](const TPlaceholder& f) { return f.Name == placeholder.Name; });
        fill(known == found.cend() ? placeholder : *known, value, error);
        shown += value;
        return true;
      });
  p.Line = shown;
  return p;
}

}  // namespace

TParameters SplitWithValues(const QString& line, const QList<TNamedParameters>& sets, const TRunValues& values,
                            TSplitStyle style) {
  // The callback runs for each use of a placeholder, so a repeated file placeholder is looked up
  // on disk each time.
  return SplitFilled(line, sets, style, [&](const TPlaceholder& p, QString& value, QString& error) {
    return ValueFor(p, values, value, error);
  });
}

TParameters SplitShowingPlaceholders(const QList<TNamedParameters>& sets, TSplitStyle style) {
  QString line;
  for (const TNamedParameters& set : sets) line += set.Text + u' ';
  return SplitFilled(line, sets, style, [](const TPlaceholder& p, QString& value, QString&) {
    // Kind and default are left out: "{{Shift:timeshift=+1}}" appears as "{{Shift}}". Nothing is
    // checked against a value, so this fill cannot fail.
    value = QStringLiteral("{{%1}}").arg(p.Name);
    return true;
  });
}

TRunValues StartingValues(const QList<TPlaceholder>& placeholders, const TRunValues& remembered) {
  TRunValues values;
  for (const TPlaceholder& p : placeholders) {
    // A remembered value that no longer fits, such as a deleted file or a choice since removed,
    // gives way to the default, then to the first choice, then to an empty text. Each placeholder
    // thus gets an entry, and ValueFor will treat even an empty one as given.
    if (remembered.contains(p.Name) && ValueProblem(p, remembered.value(p.Name)).isEmpty())
      values[p.Name] = remembered.value(p.Name);
    else if (p.HasDefault)
      values[p.Name] = p.Default;
    else if (p.Kind == TPlaceholder::Choice)
      values[p.Name] = p.Choices.value(0);
    else
      values[p.Name] = QString();
  }
  return values;
}

}  // namespace corvane
