// The keys of the application's windows: the tool list's letters and Enter, the help window's
// Escape; and Qt's own texts in Chinese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTextBrowser>
#include <QTreeWidget>
#include <filesystem>

#include <app/QtTranslation.h>
#include <app/ToolListWindow.h>
#include <vemo/HelpWindow.h>

#include "TestSupport.h"

namespace {

// Sends the key straight to the widget, whichever window has the focus, and returns once it has
// been handled, so a test can look at the effect at once. A key the widget ignores is passed on by
// Qt to its parents.
void Press(QWidget* widget, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &event);
}

// A tool list window whose choices are recorded instead of run.
class ToolListTest : public testing::Test {
 protected:
  // Runs anew for each test, so each starts with a fresh window and an empty list of choices. The
  // tools are loaded before the window is built; if that fails, the test body is not run.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LoadToolbox(error)) << error;
    window = std::make_unique<ToolListWindow>([this](const CString& command) { opened.push_back(command.str()); });
  }
  QTreeWidgetItem* ToolItem(const QString& command) const {
    // The tools are children of group items, hence the recursive search, and the command stands in
    // column 1. Gives nullptr for a command that is not listed.
    const auto found = window->Tree()->findItems(command, Qt::MatchExactly | Qt::MatchRecursive, 1);
    return found.isEmpty() ? nullptr : found.front();
  }

  std::unique_ptr<ToolListWindow> window;
  std::vector<std::wstring> opened;
};

TEST_F(ToolListTest, EachToolsLetterOpensItInEitherCase) {
  struct Case {
    Qt::Key key;
    const char* text;
    const wchar_t* command;
  };
  // Qt::Key is the same for both cases of a letter; only the text tells "N" from "n".
  const Case cases[] = {{Qt::Key_N, "N", L"NCHF"},  {Qt::Key_F, "f", L"QFCHG"},  {Qt::Key_D, "d", L"DWHS"},
                        {Qt::Key_K, "K", L"SHFLD"}, {Qt::Key_C, "c", L"KZHDJ"}, {Qt::Key_J, "J", L"GJMTXJS"},
                        {Qt::Key_N, "n", L"NCHF"}};  // back in the first group from the second
  for (const Case& c : cases) {
    opened.clear();
    Press(window->Tree(), c.key, c.text);
    EXPECT_EQ(opened, std::vector<std::wstring>{c.command}) << c.text;
    // The letter also moves the selection to the tool it opens.
    EXPECT_EQ(window->Tree()->currentItem(), ToolItem(QString::fromWCharArray(c.command))) << c.text;
  }
}

TEST_F(ToolListTest, OtherKeysAndLettersWithCtrlOpenNothing) {
  Press(window->Tree(), Qt::Key_X, "x");
  // With Ctrl held, N arrives as the control character 0x0E, N being the 14th letter, and not as
  // "n".
  Press(window->Tree(), Qt::Key_N, "\x0e", Qt::ControlModifier);
  Press(window->Tree(), Qt::Key_Down);
  EXPECT_TRUE(opened.empty());
}

TEST_F(ToolListTest, EnterOpensTheSelectedTool) {
  window->Tree()->setCurrentItem(ToolItem("DWHS"));
  Press(window->Tree(), Qt::Key_Return, "\r");
  window->Tree()->setCurrentItem(ToolItem("KZHDJ"));
  // The keypad's Enter has a key code and a modifier of its own, and must open a tool just as
  // Return does.
  Press(window->Tree(), Qt::Key_Enter, "\r", Qt::KeypadModifier);
  EXPECT_EQ(opened, (std::vector<std::wstring>{L"DWHS", L"KZHDJ"}));

  // On a group, Enter opens no tool.
  opened.clear();
  // Top-level items are the groups, counted from 0, so this selects the second one.
  window->Tree()->setCurrentItem(window->Tree()->topLevelItem(1));
  Press(window->Tree(), Qt::Key_Return, "\r");
  EXPECT_TRUE(opened.empty());
}

TEST_F(ToolListTest, StartsOnTheFirstToolSoEnterOpensIt) {
  Press(window->Tree(), Qt::Key_Return, "\r");
  EXPECT_EQ(opened, std::vector<std::wstring>{L"NCHF"});
}

TEST_F(ToolListTest, EscapeAndCtrlQCloseIt) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
  } cases[] = {{Qt::Key_Escape, Qt::NoModifier, true},
               {Qt::Key_Q, Qt::ControlModifier, true},
               {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, false}};
  for (const auto& c : cases) {
    // The earlier round may have closed the window, so it is shown again. Closing must only hide
    // it, since the fixture owns it and deletes it later.
    window->show();
    Press(window->Tree(), c.key, {}, c.modifiers);
    EXPECT_EQ(window->isVisible(), !c.closes) << c.key;
  }
  EXPECT_TRUE(opened.empty());
}

// Each tool's name ends at least a character's width before the command column begins.
TEST_F(ToolListTest, NamesStandClearOfTheCommandColumn) {
  QTreeWidget* tree = window->Tree();
  const QFontMetrics metrics(tree->font());
  for (const QString command : {"QFCHG", "NCHF", "DWHS", "SHFLD", "KZHDJ", "GJMTXJS"}) {
    QTreeWidgetItem* item = ToolItem(command);
    ASSERT_NE(item, nullptr) << command.toStdString();
    // Selecting the item makes currentIndex() its index, which visualRect needs.
    tree->setCurrentItem(item);
    const QRect cell = tree->visualRect(tree->currentIndex());  // column 0, without the indentation
    const int textEnd = cell.left() + metrics.horizontalAdvance(item->text(0));
    // U+4E00 is as wide as a full Chinese character. With a cell starting at 20, a name 100 wide
    // and a character 15 wide, the cell must reach at least to 135.
    EXPECT_LE(textEnd + metrics.horizontalAdvance(QChar(0x4E00)), cell.right()) << command.toStdString();
  }
}

TEST_F(ToolListTest, HasTitleAndIcon) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Vemo 结构设计计算工具箱"));
  ASSERT_FALSE(window->windowIcon().isNull());
  EXPECT_TRUE(window->windowIcon().availableSizes().contains(QSize(48, 48)));
  // The pictures are read when drawn: a shipped size as it is, another from the next larger one.
  for (int size : {48, 20, 512}) {
    // QIcon may give a smaller pixmap than was asked for, so the size is checked before the
    // content.
    const QImage picture = window->windowIcon().pixmap(size).toImage();
    EXPECT_EQ(picture.size(), QSize(size, size)) << size;
    // A fully transparent picture would have the right size too. For 20 the pixel looked at is
    // (10, 10).
    EXPECT_GT(qAlpha(picture.pixel(size / 2, size / 2)), 0) << "the middle of the icon is drawn, " << size;
  }
}

TEST(HelpWindowKeys, EscapeClosesIt) {
  HelpWindow* help = HelpWindow::ShowTopic("NCHF");
  ASSERT_TRUE(help->isVisible());
  Press(help->Browser(), Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
  // No event loop runs in the test, so the deletion that closing has posted is carried out here.
  // Afterwards help points to nothing and only Current() may be asked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(HelpWindow::Current(), nullptr);
}

TEST(QtTexts, StandardDialogsSpeakChinese) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Without Qt's own catalogue there is nothing to install, so the test is skipped instead of
  // failing.
  if (!std::filesystem::exists((folder + "/qtbase_zh_CN.qm").toStdString()))
    GTEST_SKIP() << "qt6-translations-l10n is not installed";
  ASSERT_TRUE(InstallQtChinese());
  // A text is looked up by its context and its source text, the & included. Without an installed
  // translation, translate() gives the English source back.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("文件名称(&N)："));
}

}  // namespace
