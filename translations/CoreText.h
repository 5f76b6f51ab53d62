// The texts of the Qt-free core (the sets file's problems, a save's reasons) in the
// user's language. The core writes them in English; they are recognised here by
// their shape, and anything not recognised (a system's message) stays as it is.
#pragma once

#include <QString>
#include <string>

namespace corvane {

QString CoreText(const std::string& text);
QString CoreText(const QString& text);

}  // namespace corvane
