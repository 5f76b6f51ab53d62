#include "translations/Language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace corvane {

namespace {
std::unique_ptr<QTranslator>& OwnTranslator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}
std::unique_ptr<QTranslator>& QtTranslator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}
std::unique_ptr<QTranslator>& PluralTranslator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}
}  // namespace

void RemoveTranslations() {
  for (auto* slot : {&OwnTranslator(), &QtTranslator(), &PluralTranslator()}) {
    if (*slot) QCoreApplication::removeTranslator(slot->get());
    slot->reset();
  }
}

QString InstallTranslations(const QLocale& locale) {
  RemoveTranslations();
  // English texts are the source; their file holds only the plural forms ("1 file",
  // "2 files"). It lies under any other language, whose own texts come first.
  auto plurals = std::make_unique<QTranslator>();
  if (plurals->load(QStringLiteral(":/i18n/corvane_en.qm"))) {
    QCoreApplication::installTranslator(plurals.get());
    PluralTranslator() = std::move(plurals);
  }
  auto own = std::make_unique<QTranslator>();
  // Tries each of the user's languages in turn ("de_AT", then "de").
  if (!own->load(locale, "corvane", "_", ":/i18n")) return {};
  const QString language = QFileInfo(own->filePath()).completeBaseName().mid(QStringLiteral("corvane_").size());
  if (language == QStringLiteral("en")) return {};
  QCoreApplication::installTranslator(own.get());
  OwnTranslator() = std::move(own);
  // The running Qt's own translation fits its texts best; the copy built in serves a
  // portable copy on a system without one.
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(QLocale(language), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      qt->load(QLocale(language), "qtbase", "_", ":/i18n")) {
    QCoreApplication::installTranslator(qt.get());
    QtTranslator() = std::move(qt);
  }
  return language;
}

}  // namespace corvane
