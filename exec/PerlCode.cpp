/*
 * Walks the argument list once and gathers the entries that carry Perl: an option joined to the
 * value after it, or a single argument with an expression in braces.
 */
#include "exec/PerlCode.h"

#include <QRegularExpression>

#include "exec/CommandLine.h"

namespace corvane {

QStringList PerlCodeArguments(const QStringList& arguments) {
  static const QRegularExpression condition(QStringLiteral("^-if\\d*$"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression config(QStringLiteral("^-config$"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression api(QStringLiteral("^-api$"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression filter(QStringLiteral("^\\s*filterw?\\s*="), QRegularExpression::CaseInsensitiveOption);
  // "${Tag;expression}": the expression is Perl. A brace before the semicolon ends
  // the tag name, so "${Tag}" and "${Tag#}" are plain values.
  static const QRegularExpression expression(QStringLiteral("\\$\\{[^{};]*;"));
  QStringList found;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString option = AsToolReadsIt(arguments[i]);
    const bool hasValue = i + 1 < arguments.size();
    // An option at the very end has no value to join and goes on to the brace test. A matched pair
    // is consumed whole, so its value is not looked at again as an option.
    if (hasValue && (condition.match(option).hasMatch() || config.match(option).hasMatch() ||
                     (api.match(option).hasMatch() && filter.match(arguments[i + 1]).hasMatch()))) {
      found << arguments[i] + u' ' + arguments[i + 1];
      ++i;
    } else if (expression.match(arguments[i]).hasMatch()) {
      found << arguments[i];
    }
  }
  return found;
}

}  // namespace corvane
