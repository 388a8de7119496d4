// What the user sees of the probe dialog's controls: a disabled edit that shows a result draws
// its text in the normal text colour, on the background of a read-only field; the template font
// as the application's font changes no window's font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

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

TEST(ApplicationFont, IsTheTemplateFontWhileEveryWidgetKeepsTheDesktopFont) {
  const QFont desktop = QApplication::font();
  ASSERT_NE(desktop.family(), mfc::TemplateFont().family());
  mfc::InstallTemplateFont();

  // What Qt lays out without a widget's font.
  EXPECT_EQ(QFont().family(), mfc::TemplateFont().family());
  EXPECT_EQ(QFont().pixelSize(), mfc::TemplateFont().pixelSize());
  // Windows, their controls and a line edit of their own keep the desktop's font.
  QDialog window;
  auto* button = new QPushButton(QStringLiteral("关闭"), &window);
  auto* edit = new QLineEdit(&window);
  QWidget other;
  window.ensurePolished();  // as on showing
  other.ensurePolished();
  for (const QWidget* widget : {static_cast<const QWidget*>(&window), static_cast<const QWidget*>(button),
                                static_cast<const QWidget*>(edit), static_cast<const QWidget*>(&other)})
    EXPECT_EQ(widget->font().toString().toStdString(), desktop.toString().toStdString()) << widget->metaObject()->className();
  EXPECT_EQ(QToolTip::font().toString().toStdString(), desktop.toString().toStdString());
  // A template's controls have the template font.
  UseProbeResources();
  CProbeDlg dialog;
  mfc::CreateDialogWindow(dialog, *AfxFindDialogTemplate(IDD_PROBE), nullptr, nullptr);
  EXPECT_EQ(mfc::WidgetOf(dialog.GetDlgItem(IDC_P_EDIT2)->m_hWnd)->font().family(), mfc::TemplateFont().family());

  QApplication::setFont(desktop);
}

}  // namespace
