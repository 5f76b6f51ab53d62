// What a run's arguments ask of ExifTool, read the way ExifTool reads them.
#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

struct TLaunch;

// Options that take the next argument as their value: that argument is no option
// and no file name, whatever it looks like.
bool OptionTakesValue(const QString& argument);

// Whether the run may write a file: assigning, copying or deleting tags, moving or
// renaming, writing output files, restoring or deleting originals, or reading more
// arguments from a file that Corvane does not see.
bool MayWrite(const QStringList& arguments);

// Whether ExifTool keeps each original it writes as NAME_original: it does unless
// told -overwrite_original or -overwrite_original_in_place.
bool KeepsBackups(const QStringList& arguments);

// Whether the run prints JSON or CSV already (-j, -json, -csv).
bool PrintsTable(const QStringList& arguments);
// Whether it asks for another format of its own (XML, PHP, HTML, a print format,
// tab-separated or argument output, lists).
bool PrintsOtherFormat(const QStringList& arguments);

// For "Show Results as Table": adds -j to each command of a read run that prints
// neither JSON, CSV nor another format, and says what it did in note. False when
// the run goes as it is.
bool AddJsonOutput(TLaunch& launch, QString& note);

}  // namespace corvane
