/*
 * Gives the container tests short ways to add a set with chosen fields and to read the selection
 * or a preset back as comma-joined names.
 */
#pragma once

#include <string>

#include "engine/Engine.h"

namespace corvane::test {

// Adds a set to the catalogue and returns it (the catalogue owns it).
inline TParameterSet* AddNamedSet(TFileContainer& c, const std::string& name, int32_t group = 0,
                                  const std::string& params = "", bool inName = true) {
  auto set = std::make_unique<TParameterSet>();
  set->Name = name;
  set->QuickSwapID = group;
  set->Parameters = params;
  set->UseInPresetDefaultName = inName;
  // The pointer is taken before the move, which leaves the unique_ptr empty.
  TParameterSet* raw = set.get();
  c.AddSet(std::move(set));
  return raw;
}

inline std::string SelectionNames(const TFileContainer& c) {
  std::string names;
  // The comma goes before each name but the first, so an empty selection gives an empty string.
  for (int i = 0; i < c.UserSetCount(); ++i) names += (i ? "," : "") + c.GetUserSet(i)->Name;
  return names;
}

inline std::string PresetNames(const TFileContainer& c, int preset) {
  std::string names;
  const auto& sets = c.GetPreset(preset)->Sets;
  for (int i = 0; i < sets.Count(); ++i) names += (i ? "," : "") + sets.GetItem(i)->Name;
  return names;
}

}  // namespace corvane::test
