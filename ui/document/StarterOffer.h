// A first start, with no document yet, offers the starter catalogue.
#pragma once

#include <string>

class QWidget;

namespace corvane {

class IDialogs;
class TFileContainer;

// When the document's file does not exist yet and a starter catalogue does, asks
// whether to begin from it; on yes the document takes the catalogue's sets, selection
// and presets, keeping its own file name (the caller saves it). True when it did.
// The starter file may be a resource (":/starter.sets").
// The starter catalogue for the program: the one installed beside it, or the one
// every copy carries inside (":/starter.sets"), so a copy run from any folder
// starts as an installed one does.
std::string StarterCatalogueFor(const std::string& programFile);

bool OfferStarterCatalogue(TFileContainer& doc, const std::string& starterFile, IDialogs& dialogs, QWidget* parent);

}  // namespace corvane
