// Arguments in ExifTool's argument-file format (read by "-@ FILE", and by
// "-stay_open" from its standard input): one argument per line.
//
// ExifTool reads a plain line after dropping its leading white space and its line
// break; it ignores empty lines and lines starting with "#", and it tidies "-TAG = V"
// into "-TAG=V". A line "#[CSTR]text" is read as a C string instead (the escapes
// \n, \r, \t, \\ and \" count), which carries line breaks, leading blanks, empty arguments and
// such tag assignments whole. ExifTool 12.26 and later put a backslash before every
// "$" and "@" of such a line, so an argument that needs that form and holds either
// character cannot be carried: the encoder refuses it rather than pass another one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace corvane {

// One argument as one line, without its line break. Arguments are bytes: UTF-8 for
// text, the file system's own bytes for names on Linux and macOS. False when ExifTool
// could not read the argument back exactly; reason then says why, in words.
bool EncodeArgumentLine(const QByteArray& argument, QByteArray& line, QString* reason = nullptr);

// The whole text: every argument's line followed by a line feed, in order. False at
// the first argument that cannot be carried; failedIndex and reason then name it.
bool EncodeArgumentFile(const QList<QByteArray>& arguments, QByteArray& text, qsizetype* failedIndex = nullptr,
                        QString* reason = nullptr);

// Reads the text back as ExifTool does; for tests and for reading argument files.
QList<QByteArray> DecodeArgumentFile(const QByteArray& text);

// An argument file in a private temporary folder (readable by the user alone), for
// one run; the folder and the file go when the object goes.
class TArgumentFile {
 public:
  TArgumentFile();
  ~TArgumentFile();
  TArgumentFile(const TArgumentFile&) = delete;
  TArgumentFile& operator=(const TArgumentFile&) = delete;

  // Writes the arguments; false with errorText (naming the argument that cannot be
  // carried, or the system's reason) when it could not.
  bool Write(const QList<QByteArray>& arguments, QString& errorText);
  // The file's full path; empty until written.
  QString FileName() const { return FFileName; }
  // The folder, while it exists.
  QString FolderName() const;

 private:
  std::unique_ptr<QTemporaryDir> FFolder;
  QString FFileName;
};

}  // namespace corvane
