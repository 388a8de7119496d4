// What a reader gets out of an OpenDocument text: content.xml unzipped by unzip (scripts/
// install-deps.sh installs it) and read with an XML parser.
#pragma once
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QXmlStreamReader>
#include <string>

struct OdtContent {
  QString text;  // one line per paragraph, heading and table cell paragraph
  int images = 0;
};

inline OdtContent ReadOdt(const std::string& odt) {
  OdtContent content;
  const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  if (unzip.isEmpty()) {
    ADD_FAILURE() << "unzip is not installed";
    return content;
  }
  QProcess process;
  process.start(unzip, {"-p", QString::fromStdString(odt), "content.xml"});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    ADD_FAILURE() << "no content.xml in " << odt;
    return content;
  }
  QXmlStreamReader xml(process.readAllStandardOutput());
  const QString text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
  const QString draw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement:
        // <text:s text:c="n"/> stands for n blanks, one without the count.
        if (xml.namespaceUri() == text && xml.name() == QLatin1String("s")) {
          const auto count = xml.attributes().value(text, QStringLiteral("c"));
          content.text += QString(count.isEmpty() ? 1 : count.toInt(), QLatin1Char(' '));
        } else if (xml.namespaceUri() == text && xml.name() == QLatin1String("line-break")) {
          content.text += '\n';
        } else if (xml.namespaceUri() == text && xml.name() == QLatin1String("tab")) {
          content.text += '\t';
        }
        if (xml.namespaceUri() == draw && xml.name() == QLatin1String("image")) ++content.images;
        break;
      case QXmlStreamReader::Characters: content.text += xml.text(); break;
      case QXmlStreamReader::EndElement:
        if (xml.namespaceUri() == text && (xml.name() == QLatin1String("p") || xml.name() == QLatin1String("h")))
          content.text += '\n';
        break;
      default: break;
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return content;
}
