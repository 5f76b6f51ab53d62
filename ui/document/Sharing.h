// Sharing sets and presets with other people: File > Export... and File > Import...
#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace corvane {

class IDialogs;
class TDocumentController;

class TSharing : public QObject {
  Q_OBJECT

 public:
  TSharing(TDocumentController& doc, IDialogs& dialogs, QWidget* window);

  QAction *mnuFileImport, *mnuFileExport;

 private:
  void Export();
  void Import();

  TDocumentController& FDoc;
  IDialogs& FDialogs;
  QWidget* FWindow;
};

}  // namespace corvane
