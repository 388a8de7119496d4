// Windows that fit their screen and grow with it: the section browser resizes with its list
// growing; every window opens within the screen's free area, and every button of a page can be
// scrolled into view there. Run at 100 % on the offscreen screen and, as a second test, at 200 %
// on a 1600 × 1000 screen, where the section browser's template is taller than the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <app/ToolListWindow.h>
#include <lum3cal/SectionBrowserResource.h>
#include <mfc/WindowImpl.h>
#include <vemo/HelpWindow.h>

#include "TestSupport.h"

namespace {

QRect FreeArea(const QWidget* window) { return window->screen()->availableGeometry(); }

QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QWidget* ControlWidget(QWidget* window, int id) {
  for (QWidget* w : window->findChildren<QWidget*>())
    if (HWND h = mfc::HwndOf(w); h && !h->isDialog && h->id == id) return w;
  return nullptr;
}

// The window lies in the free area, and each of its push buttons is in view there (those in a
// scroll area once scrolled to).
void ExpectWithinScreen(QWidget* window, const char* what) {
  EXPECT_TRUE(FreeArea(window).contains(window->frameGeometry())) << what;
  auto* scroll = window->findChild<QScrollArea*>();
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->isHidden()) continue;
    if (scroll && scroll->widget()->isAncestorOf(button)) {
      scroll->ensureWidgetVisible(button, 0, 0);
      EXPECT_TRUE(GlobalRect(scroll->viewport()).contains(GlobalRect(button))) << what;
    }
    EXPECT_TRUE(FreeArea(window).contains(GlobalRect(button))) << what << ": " << button->text().toStdString();
  }
}

TEST(WindowFit, TheSectionBrowserResizesAndItsListGrows) {
  LookAtToolWindow("GJMTXJS", [](QWidget* window) {
    QWidget* list = ControlWidget(window, IDC_SECTION_LIST);
    QWidget* close = ControlWidget(window, IDC_SECTION_CLOSE);
    QWidget* shape = ControlWidget(window, IDC_SECTION_SHAPE);
    ASSERT_TRUE(list && close && shape);
    const QSize listSize = mfc::TemplateRect(*mfc::HwndOf(list)->tmpl).size();
    const QPoint closeAt = mfc::TemplateRect(*mfc::HwndOf(close)->tmpl).topLeft();
    const QPoint shapeAt = mfc::TemplateRect(*mfc::HwndOf(shape)->tmpl).topLeft();
    // Beyond the template's size (which a small screen may have cut, with scroll bars).
    const QSize growth(160, 120);
    QWidget* client = window->findChild<QScrollArea*>()->widget();
    const QSize templateSize = mfc::TemplateSize(*mfc::HwndOf(client)->dialogTmpl);
    window->resize(templateSize + growth);
    QApplication::processEvents();
    EXPECT_EQ(client->size(), templateSize + growth);
    EXPECT_EQ(list->size(), listSize + growth);
    EXPECT_EQ(close->pos(), closeAt + QPoint(growth.width(), growth.height()));
    EXPECT_EQ(shape->pos(), shapeAt + QPoint(0, growth.height()));
  });
}

// Where the screen is shorter than the template, the list gives up height so that nothing scrolls.
TEST(WindowFit, TheSectionBrowsersListGivesWayToASmallScreen) {
  LookAtToolWindow("GJMTXJS", [](QWidget* window) {
    QWidget* list = ControlWidget(window, IDC_SECTION_LIST);
    auto* scroll = window->findChild<QScrollArea*>();
    ASSERT_TRUE(list && scroll);
    const QSize templateSize = mfc::TemplateSize(*mfc::HwndOf(scroll->widget())->dialogTmpl);
    const int listHeight = mfc::TemplateRect(*mfc::HwndOf(list)->tmpl).height();
    const int lacking = templateSize.height() - scroll->viewport()->height();
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->height(), listHeight - std::max(0, lacking));
    EXPECT_GE(list->height(), 4 * list->fontMetrics().height());
  });
}

TEST(WindowFit, APageWithoutLayoutGrowsNoLargerThanItsTemplate) {
  LookAtToolWindow("KZHDJ", [](QWidget* window) {
    const QSize before = window->size();
    window->resize(before + QSize(100, 100));
    QApplication::processEvents();
    EXPECT_EQ(window->size(), before);
  });
}

TEST(WindowFit, EveryToolsWindowOpensWithinTheScreen) {
  for (const char* command : {"QFCHG", "NCHF", "DWHS", "SHFLD", "KZHDJ", "GJMTXJS"})
    LookAtToolWindow(command, [command](QWidget* window) { ExpectWithinScreen(window, command); });
}

TEST(WindowFit, OurOwnWindowsOpenWithinTheScreenAndResize) {
  std::string error;
  ASSERT_TRUE(LoadToolbox(error)) << error;
  ToolListWindow tools([](const CString&) {});
  tools.show();
  HelpWindow* help = HelpWindow::ShowTopic("NCHF");
  for (QWidget* window : std::initializer_list<QWidget*>{&tools, help}) {
    ExpectWithinScreen(window, window->windowTitle().toStdString().c_str());
    EXPECT_GT(window->maximumWidth(), window->width());
    EXPECT_GT(window->maximumHeight(), window->height());
  }
  help->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowFit, TheSheetViewerOpensWithinTheScreen) {
  LookAtToolWindow("NCHF", [](QWidget* frame) {
    QPushButton* book = nullptr;
    for (QPushButton* b : frame->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("计算书")) book = b;
    ASSERT_NE(book, nullptr);
    bool looked = false;
    QTimer::singleShot(0, [&] {
      QWidget* viewer = QApplication::activeModalWidget();
      ASSERT_NE(viewer, frame);
      ExpectWithinScreen(viewer, "sheet viewer");
      EXPECT_GT(viewer->maximumHeight(), viewer->height());
      looked = true;
      viewer->close();
    });
    book->click();
    EXPECT_TRUE(looked);
  });
}

}  // namespace
