// What the user sees of the probe dialog's controls: a disabled edit that shows a result draws
// its text in the normal text colour, on the background of a read-only field.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>

#include <mfc/WindowImpl.h>

#include "ProbeDialog.h"

namespace {

// The darkest pixel of the image: the core of the glyphs.
QColor Darkest(const QImage& image) {
  QColor darkest = Qt::white;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).lightness() < darkest.lightness()) darkest = image.pixelColor(x, y);
  return darkest;
}

TEST(ResultField, DisabledEditDrawsItsTextInTheNormalColourOnTheReadOnlyBackground) {
  UseProbeResources();
  CProbeDlg dialog;
  mfc::CreateDialogWindow(dialog, *AfxFindDialogTemplate(IDD_PROBE), nullptr, nullptr);
  CWnd* result = dialog.GetDlgItem(IDC_P_EDIT2);
  result->SetWindowText(L"8888");
  result->EnableWindow(FALSE);
  QWidget* edit = mfc::WidgetOf(result->m_hWnd);
  ASSERT_FALSE(edit->isEnabled());  // it stays disabled: no typing, no focus by Tab

  const QPalette palette = edit->palette();
  const QColor background = palette.color(QPalette::Active, QPalette::Window);
  ASSERT_NE(background.rgb(), palette.color(QPalette::Active, QPalette::Base).rgb());
  const QImage picture = edit->grab().toImage();
  EXPECT_EQ(picture.pixelColor(picture.width() - 4, picture.height() / 2).rgb(), background.rgb());

  // The same digits in the enabled field: as dark (the grey of disabled text is far lighter),
  // on the field colour.
  result->EnableWindow(TRUE);
  const QImage enabled = edit->grab().toImage();
  const QColor field = palette.color(QPalette::Active, QPalette::Base);
  EXPECT_EQ(enabled.pixelColor(enabled.width() - 4, enabled.height() / 2).rgb(), field.rgb());
  EXPECT_LE(std::abs(Darkest(picture).lightness() - Darkest(enabled).lightness()), 16)
      << Darkest(picture).name().toStdString() << " against " << Darkest(enabled).name().toStdString();
}

}  // namespace
