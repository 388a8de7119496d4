// The names the running toolbox gives itself tie its windows to the installed desktop entry and
// AppStream data: docks find the entry by the desktop file name and match the window class.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <app/AppIdentity.h>

namespace {

QString ReadText(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

// The keys of the entry's [Desktop Entry] group.
QMap<QString, QString> DesktopEntry(const QString& text) {
  QMap<QString, QString> keys;
  bool inGroup = false;
  for (const QString& line : text.split('\n')) {
    if (line.startsWith('[')) inGroup = line == QStringLiteral("[Desktop Entry]");
    const qsizetype equals = line.indexOf('=');
    if (inGroup && equals > 0) keys.insert(line.left(equals), line.mid(equals + 1));
  }
  return keys;
}

QString Element(const QString& xml, const QString& pattern) {
  const QRegularExpressionMatch match = QRegularExpression(pattern).match(xml);
  return match.hasMatch() ? match.captured(1) : QString();
}

TEST(DesktopEntryTest, WindowsNameTheEntryAndItsWindowClass) {
  SetApplicationIdentity();
  const QString id = QGuiApplication::desktopFileName();
  ASSERT_FALSE(id.isEmpty());

  const QString packaging = QStringLiteral(VEMO_PACKAGING_DIR "/");
  const QMap<QString, QString> entry = DesktopEntry(ReadText(packaging + id + ".desktop"));
  EXPECT_EQ(entry.value("StartupWMClass"), QCoreApplication::applicationName())
      << "the window class Qt gives every window";
  EXPECT_EQ(entry.value("Exec").section(' ', 0, 0), QStringLiteral("vemo"));

  const QString metainfo = ReadText(packaging + id + ".metainfo.xml");
  EXPECT_EQ(Element(metainfo, "<id>([^<]*)</id>"), id);
  EXPECT_EQ(Element(metainfo, "<launchable type=\"desktop-id\">([^<]*)</launchable>"), id + ".desktop");
  EXPECT_FALSE(Element(metainfo, "<url type=\"homepage\">([^<]+)</url>").isEmpty());
  EXPECT_FALSE(Element(metainfo, "<developer_name>([^<]+)</developer_name>").isEmpty());
}

}  // namespace
