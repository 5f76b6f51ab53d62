#include "translations/CoreText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <vector>

namespace corvane {

namespace {
struct TCoreText {
  QRegularExpression Shape;  // the English text; its groups are the arguments
  const char* Text;          // the same for lupdate, with %1, %2, ... for the groups
};

const std::vector<TCoreText>& Texts() {
  static const std::vector<TCoreText> texts = {
  };
  return texts;
}
}  // namespace

QString CoreText(const QString& text) {
  for (const TCoreText& known : Texts()) {
    const QRegularExpressionMatch match = known.Shape.match(text);
    if (!match.hasMatch()) continue;
    QString translated = QCoreApplication::translate("CoreText", known.Text);
    // Each argument may itself be a known text ("...: the backup could not be made").
    QStringList arguments;
    for (int i = 1; i <= match.lastCapturedIndex(); ++i) arguments << CoreText(match.captured(i));
    for (const QString& argument : arguments) translated = translated.arg(argument);
    return translated;
  }
  return text;
}

QString CoreText(const std::string& text) { return CoreText(QString::fromStdString(text)); }

}  // namespace corvane
