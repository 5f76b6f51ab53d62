// The sets files opened last, most recent first, as File > Recent Files lists them.
#pragma once

#include <string>
#include <vector>

namespace corvane {

// Whether two paths name one file: the same file on disk (through links), or the
// same absolute path for files that are not there.
bool SameFilePath(const std::string& a, const std::string& b);

// Puts the file first, once, as an absolute path, and keeps at most `max` entries.
// A path that a settings file cannot hold on one line is left out.
void AddRecentFile(std::vector<std::string>& list, const std::string& path, int max);
void RemoveRecentFile(std::vector<std::string>& list, const std::string& path);

}  // namespace corvane
