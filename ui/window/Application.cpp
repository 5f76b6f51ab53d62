#include "ui/window/Application.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyleFactory>
#include <QPixmap>
#include <QSvgRenderer>
#include <exception>

#include "platform/ProgramFile.h"
#include "engine/ParameterSetList.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/widgets/UiText.h"

// The icon lives in a static library's resources, which the linker would otherwise drop.
static void InitProgramIconResource() { Q_INIT_RESOURCE(corvane); }

namespace corvane {

QIcon ProgramIcon() {
  InitProgramIconResource();
  QSvgRenderer renderer(QStringLiteral(":/corvane.svg"));
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

namespace {
// The errors Corvane itself raises, in the user's language; any other in its own words.
QString ErrorText(const std::exception& error) {
  if (const auto* write = dynamic_cast<const EWriteError*>(&error)) return WriteErrorText(*write);
  if (const auto* list = dynamic_cast<const EListError*>(&error))
    return TApplication::tr("List index out of bounds (%1)").arg(list->Index());
  return QString::fromUtf8(error.what());
}

std::string SetsFileFromArgument(const std::string& argument) {
  const std::string name = ExtractFileName(argument);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.substr(dot) != ".sets") return {};
  return argument;
}
}  // namespace

std::string SetsFileFromArguments(const QStringList& arguments) {
  if (arguments.size() < 2) return {};
  return SetsFileFromArgument(arguments.at(1).toStdString());
}

std::string SetsFileFromArguments(int argc, char** argv) {
  if (argc < 2 || !argv[1]) return {};
  return SetsFileFromArgument(argv[1]);
}

QPalette DarkPalette() {
  const QColor window(0x32, 0x32, 0x32), base(0x24, 0x24, 0x24), text(0xe6, 0xe6, 0xe6);
  QPalette p(window, window);  // buttons as the window; light, dark, mid and shadow from it
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window.lighter(115));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
  p.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
  p.setColor(QPalette::HighlightedText, Qt::white);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
  p.setColor(QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9));
  return p;
}

namespace {
class TDarkStyle : public QProxyStyle {
 public:
  TDarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox) return;
    // Drawn over Fusion's own frame, in the colour of disabled text: a box that reads
    // on the dark window and on the darker base, checked or not.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(option->palette.color(QPalette::Disabled, QPalette::Text));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};
}  // namespace

QStyle* DarkStyle() { return new TDarkStyle; }

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The name, not the display name: X11 appends a set display name to every
  // window title, which would read "Corvane - file.sets — Corvane".
  setApplicationName("Corvane");
  setDesktopFileName("corvane");
  setWindowIcon(ProgramIcon());
  if (qEnvironmentVariable("CORVANE_PALETTE") == QStringLiteral("dark")) {
    setStyle(DarkStyle());
    setPalette(DarkPalette());
  }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    if (Dialogs) Dialogs->MessageBox(activeWindow(), QMessageBox::Critical, applicationDisplayName(), ErrorText(error), QMessageBox::Ok);
    return false;
  }
}

}  // namespace corvane
