// The user's language for the window and the command line alike.
#pragma once

#include <QLocale>
#include <QString>

namespace corvane {

// Installs Corvane's translation for `locale` (the user's own unless told) and Qt's
// for its standard buttons and menus. Returns the language taken ("de"), or empty
// when Corvane speaks English. Needs the application object; calling it again
// replaces what an earlier call installed.
QString InstallTranslations(const QLocale& locale = QLocale());

// Back to the English source texts, without even their plural forms.
void RemoveTranslations();

}  // namespace corvane
