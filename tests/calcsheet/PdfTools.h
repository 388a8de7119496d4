// What a reader gets out of a PDF file, through poppler-utils (scripts/install-deps.sh installs it).
#pragma once
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QImage>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <string>
#include <vector>

// The standard output of a poppler tool run with arguments (empty, and a test failure, when it fails).
inline QString PopplerOutput(const char* tool, const QStringList& arguments, const std::string& pdf) {
  const QString program = QStandardPaths::findExecutable(QString::fromUtf8(tool));
  if (program.isEmpty()) {
    ADD_FAILURE() << tool << " (poppler-utils) is not installed";
    return {};
  }
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    ADD_FAILURE() << tool << " failed on " << pdf << ": " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text as pdftotext extracts it, in reading order.
inline QString PdfText(const std::string& pdf) {
  return PopplerOutput("pdftotext", {"-enc", "UTF-8", QString::fromStdString(pdf), "-"}, pdf);
}

// The pixel sizes of the images in the file.
inline std::vector<QSize> PdfImageSizes(const std::string& pdf) {
  std::vector<QSize> sizes;
  // "page num type width height ...", after two heading lines.
  const QStringList lines = PopplerOutput("pdfimages", {"-list", QString::fromStdString(pdf)}, pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList fields = lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (fields.size() > 4) sizes.emplace_back(fields[3].toInt(), fields[4].toInt());
  }
  return sizes;
}

// The images of the file as pdfimages extracts them (decoded), in their order; prefix names the
// files written.
inline std::vector<QImage> PdfImages(const std::string& pdf, const std::string& prefix) {
  PopplerOutput("pdfimages", {"-png", QString::fromStdString(pdf), QString::fromStdString(prefix)}, pdf);
  std::vector<QImage> images;
  for (int i = 0;; ++i) {
    const QImage image(QString::fromStdString(prefix) + QStringLiteral("-%1.png").arg(i, 3, 10, QLatin1Char('0')));
    if (image.isNull()) return images;
    images.push_back(image);
  }
}
