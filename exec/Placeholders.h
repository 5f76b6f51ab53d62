// Values typed at run time: "{{Name}}" in a set's parameters stands for a value that
// the user gives when the set runs, so one set covers what would otherwise be copies.
//
//   {{Name}}                 a text
//   {{Name=default}}         with a value to start from
//   {{Name:kind}}            kinds: text, timeshift (ExifTool's shift, "+1:30"),
//   {{Name:kind=default}}    file, folder, datetime ("2024:05:01 12:00:00"),
//                            choice(a|b|c)
//   {{{{                     a literal "{{"
//
// A value becomes exactly the text typed, inside the argument where its placeholder
// stood: it is put in after the parameters are split, so nothing in it can split,
// expand or add an argument.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "exec/CommandLine.h"

namespace corvane {

struct TPlaceholder {
  enum TKind { Text, TimeShift, File, Folder, DateTime, Choice };
  QString Name;
  TKind Kind = Text;
  QStringList Choices;  // for Choice
  bool HasDefault = false;
  QString Default;
  QString SetName;  // the first set that asks for it

  // "Shift (timeshift)", as a form or Edit Set names it.
  QString Describe() const;
};

// Values by placeholder name.
using TRunValues = QMap<QString, QString>;

struct TPlaceholderScan {
  // Each name once, in the order the sets first use it.
  QList<TPlaceholder> Placeholders;
  // The first problem, naming the set and the position:
  // 'set "Shift": the placeholder at character 12 is never closed'.
  QString ErrorText;
  bool Ok() const { return ErrorText.isEmpty(); }
};

// What the sets ask for (each set's text with its line breaks already blanks).
TPlaceholderScan ScanPlaceholders(const QList<TNamedParameters>& sets);

// Why the value does not fit the placeholder's kind, in words; empty when it does.
// Files and folders must exist.
QString ValueProblem(const TPlaceholder& placeholder, const QString& value);

// Splits each set on its own, as SplitParameterSets does, and puts each value in
// where its placeholder stood. A placeholder without a value takes its default;
// without either the run cannot start (ErrorText names it). The line shows the
// values in place, for the console and the previews.
TParameters SplitWithValues(const QString& line, const QList<TNamedParameters>& sets, const TRunValues& values,
                            TSplitStyle style = kPlatformSplitStyle);

// The split as Edit Set shows it: each placeholder as "{{Name}}" inside its argument.
TParameters SplitShowingPlaceholders(const QList<TNamedParameters>& sets, TSplitStyle style = kPlatformSplitStyle);

// The values to start a form from: the remembered ones, else the defaults.
TRunValues StartingValues(const QList<TPlaceholder>& placeholders, const TRunValues& remembered);

}  // namespace corvane
