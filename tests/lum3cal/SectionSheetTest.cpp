/*
 * Checks the calculation sheet of a section in two ways. The drawing is painted into an image, and
 * its proportions are measured from the pixels that carry the fill colour. The whole sheet is
 * written as a PDF, turned back into text by an outside tool and searched for the inputs,
 * properties and units.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <lum3cal/SectionSheet.h>
#include <mfc/CString.h>
#include <tests/support/TestSupport.h>

namespace {

// The box around the drawing's tinted fill (the section), in pixels.
QRect FilledBox(const QImage& image) {
  // Starts as a null rectangle, which uniting ignores, so the first match sets the box and an
  // image with no match returns an empty one.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The match is exact: a pixel blended with white or an outline does not count.
      if (image.pixelColor(x, y) == QColor(190, 210, 235)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The drawing painted at its size on a white picture.
QImage Painted(const SheetDrawing& drawing) {
  QImage image(drawing.size.toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  drawing.paint(painter);
  return image;
}

SectionReport Rectangle200x400() {
  StoredSection section;
  section.name = L"梁 <b>&";
  section.input = {SectionShape::Rectangle, {200, 400}, {}};
  return ReportOf(section);
}

}  // namespace

TEST(SectionSheet, DrawsTheSectionToScale) {
  const QRect box = FilledBox(Painted(SectionDrawing({SectionShape::Rectangle, {200, 400}, {}})));
  ASSERT_FALSE(box.isEmpty());
  // 400 / 200 = 2; the tolerance leaves room for edges rounded to whole pixels.
  EXPECT_NEAR(2.0, static_cast<double>(box.height()) / box.width(), 0.03);
  // A tube's hole stays white.
  const QImage tube = Painted(SectionDrawing({SectionShape::Tube, {100, 10}, {}}));
  const QRect ring = FilledBox(tube);
  EXPECT_EQ(QColor(Qt::white), tube.pixelColor(ring.center()));
}

TEST(SectionSheet, PdfHoldsInputsAndPropertiesWithTheirUnits) {
  const std::string path = TestHome() + "截面.pdf";
  std::string error;
  ASSERT_TRUE(SectionSheetDocument(Rectangle200x400()).WritePdf(CString(FromUtf8(path)), error)) << error;
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");

  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // Skipping leaves the test here, so the checks below run only where the tool is found.
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: text not checked";
  QProcess process;
  process.start(pdftotext, {"-enc", "UTF-8", QString::fromStdString(path), "-"});
  ASSERT_TRUE(process.waitForFinished(30000));
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  // A = 200 × 400 = 80000 and Zx = 200 × 400² / 4 = 8e+06. The name must come out with its markup
  // characters intact.
  for (const char* expected : {"截面几何特性 计算书", "梁 <b>&", "输入数据", "截面特性", "80000", "mm²", "8e+06",
                               "塑性截面模量", "扭转常数"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in:\n" << text.toStdString();
  }
  EXPECT_FALSE(SectionSheetDocument(Rectangle200x400()).WritePdf(CString(FromUtf8(TestHome() + "no/such/folder/a.pdf")), error));
  EXPECT_FALSE(error.empty());
}
