#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// A new random (version 4) GUID in registry form: braces, upper-case hexadecimal,
// 38 characters.
std::string NewGUIDString();

// The 128 bits as a GUID in that form, hi first; the caller sets version and variant.
std::string GUIDString(uint64_t hi, uint64_t lo);

}  // namespace corvane
