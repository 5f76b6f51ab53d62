// Where a run's arguments hand ExifTool Perl code to run.
#pragma once

#include <QStringList>

namespace corvane {

// The arguments through which ExifTool runs Perl: an -if condition, a -config file,
// the API's Filter options, and ${TAG;EXPR} in any value (-p, -TAG<, -w...). Each
// comes as the user would recognise it, an option with its value ("-if $Make eq 'X'").
// Running them is the tool's job; a sets file from someone else should show them.
QStringList PerlCodeArguments(const QStringList& arguments);

}  // namespace corvane
