// Sharing parts of a document: export to a new sets file, and merging one in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/FileContainer.h"

namespace corvane {

// What goes into an exported file. The chosen presets bring the sets they refer to.
struct TExportChoice {
  bool Everything = false;
  std::vector<int> Presets;  // preset indexes
  std::vector<int> Sets;     // catalogue indexes
  bool IncludeSelection = false;
};

// A new document with copies of the chosen sets (GUIDs kept, catalogue order) and
// presets (list order). It never carries the tool path.
std::unique_ptr<TFileContainer> ExportDocument(const TFileContainer& source, const TExportChoice& choice);

// The one answer that settles every conflict of an import.
enum class TConflictAnswer { Replace, KeepBoth, Skip };

// What an import would meet, before anything changes.
struct TImportPlan {
  // Sets whose GUID exists with other content, or whose name exists.
  std::vector<std::string> ConflictingSets;
  // Presets whose name exists with other sets.
  std::vector<std::string> ConflictingPresets;
  bool HasConflicts() const { return !ConflictingSets.empty() || !ConflictingPresets.empty(); }
};

struct TImportSummary {
  int SetsAdded = 0, SetsReplaced = 0, SetsSkipped = 0, SetsUnchanged = 0;
  int PresetsAdded = 0, PresetsReplaced = 0, PresetsSkipped = 0, PresetsUnchanged = 0;
  bool Changed() const { return SetsAdded + SetsReplaced + PresetsAdded + PresetsReplaced > 0; }
};

TImportPlan PlanImport(const TFileContainer& target, const TFileContainer& incoming);

// Merges the catalogue and the presets of incoming into target. A set with the same
// GUID and the same content, and a preset with the same name and the same sets, are
// left as they are. Conflicts follow the answer: Replace takes the incoming content
// (a set keeps its place in every preset and in the selection); KeepBoth adds the
// incoming item, named "Name (2)" (or the next free number) where its name is
// taken; Skip keeps the target's. Imported presets refer to the sets that the
// answer leaves in target. The selection and the tool path of target stay.
TImportSummary ImportDocument(TFileContainer& target, const TFileContainer& incoming, TConflictAnswer answer);

// "Name (2)", "Name (3)", ... : the first that is not taken; name itself when free.
std::string UniqueName(const std::string& name, const std::vector<std::string>& taken);

}  // namespace corvane
