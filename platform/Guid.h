#pragma once

#include <string>

namespace corvane {

// A new random (version 4) GUID in registry form: braces, upper-case hexadecimal,
// 38 characters.
std::string NewGUIDString();

}  // namespace corvane
