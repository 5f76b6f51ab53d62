/*
 * Fills a document that has neither a file nor sets from a starter catalogue, if the user agrees.
 * StarterCatalogueFor gives a path that OfferStarterCatalogue can take; this loads it first into a
 * scratch container to count what it holds, asks, and only then loads it again into the document.
 */
#include "ui/document/StarterOffer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "engine/Engine.h"
#include "platform/ProgramFile.h"
#include "ui/dialogs/Dialogs.h"

namespace corvane {

std::string StarterCatalogueFor(const std::string& programFile) {
  const std::string installed = StarterCatalogueFile(programFile);
  return installed.empty() ? std::string(":/starter.sets") : installed;
}

bool OfferStarterCatalogue(TFileContainer& doc, const std::string& starterFile, IDialogs& dialogs, QWidget* parent) {
  if (starterFile.empty() || doc.FileName.empty() || FileExists(doc.FileName) || doc.SetCount() > 0) return false;
  // A catalogue built into the program is read from a copy on disk, as any other.
  QTemporaryDir copyFolder;
  // The folder is declared outside the branch below because both loads read the copy, and its
  // destructor deletes it.
  std::string file = starterFile;
  if (QString::fromStdString(file).startsWith(":/")) {
    const QString copy = copyFolder.filePath("starter.sets");
    if (!copyFolder.isValid() || !QFile::copy(QString::fromStdString(file), copy)) return false;
    file = copy.toStdString();
  }
  TFileContainer starter;
  starter.FileName = file;
  starter.LoadFromFile();
  if (starter.SetCount() == 0) return false;
  const QString question =
      QCoreApplication::translate(
          "StarterOffer",
          "You have no parameter sets yet.\n\nBegin with the starter catalogue (%1 sets and %2 presets)? "
          "You can change or delete them all later.")
          .arg(starter.SetCount())
          .arg(starter.PresetCount());
  if (dialogs.MessageBox(parent, QMessageBox::Question, "Corvane", question, QMessageBox::Yes | QMessageBox::No) !=
      QMessageBox::Yes)
    return false;
  // LoadFromFile reads the file that FileName names, so the name is lent for the load and then put
  // back.
  const std::string own = doc.FileName;
  doc.FileName = file;
  doc.LoadFromFile();
  doc.FileName = own;
  return true;
}

}  // namespace corvane
