#include "ui/document/StarterOffer.h"

#include "engine/Engine.h"
#include "platform/ProgramFile.h"
#include "ui/dialogs/Dialogs.h"

namespace corvane {

bool OfferStarterCatalogue(TFileContainer& doc, const std::string& starterFile, IDialogs& dialogs, QWidget* parent) {
  if (starterFile.empty() || doc.FileName.empty() || FileExists(doc.FileName) || doc.SetCount() > 0) return false;
  TFileContainer starter;
  starter.FileName = starterFile;
  starter.LoadFromFile();
  if (starter.SetCount() == 0) return false;
  const QString question =
      QString("You have no parameter sets yet.\n\nBegin with the starter catalogue (%1 sets and %2 presets)? "
              "You can change or delete them all later.")
          .arg(starter.SetCount())
          .arg(starter.PresetCount());
  if (dialogs.MessageBox(parent, QMessageBox::Question, "Corvane", question, QMessageBox::Yes | QMessageBox::No) !=
      QMessageBox::Yes)
    return false;
  const std::string own = doc.FileName;
  doc.FileName = starterFile;
  doc.LoadFromFile();
  doc.FileName = own;
  return true;
}

}  // namespace corvane
