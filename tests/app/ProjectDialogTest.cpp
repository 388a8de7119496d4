// The tool list window's 工程信息 dialog: the stored project shown, edited and stored on 确定.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <app/ProjectDialog.h>
#include <app/ToolListWindow.h>
#include <vemo/ProjectInfo.h>

#include "TestSupport.h"

namespace {

// The text must match whole, mnemonic included: "工程信息(&P)..." is found, "工程信息" is not. Gives
// nullptr when no button has the text.
QPushButton* ButtonOf(QWidget* window, const QString& text) {
  for (QPushButton* button : window->findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

}  // namespace

TEST(ProjectDialog, TheToolListOpensItWithTheStoredProjectAndOkStoresTheEdits) {
  // The texts follow the field order, so index 1 in the dialog is the number, left empty here, and
  // index 3 the checker.
  ASSERT_TRUE((ProjectInfo{L"某住宅楼", L"", L"张三", L"", L""}.Save()));
  std::string error;
  ASSERT_TRUE(LoadToolbox(error)) << error;
  ToolListWindow window([](const CString&) {});
  QPushButton* open = ButtonOf(&window, "工程信息(&P)...");
  ASSERT_NE(open, nullptr);
  QStringList shown;
  // The click below returns only after the modal dialog has closed. What is done inside the dialog
  // is therefore queued first and runs in the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<ProjectDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // The texts are read before the edits, so shown holds what the dialog loaded from the store.
    for (size_t i = 0; i < ProjectFields().size(); ++i) shown << dialog->Edit(i)->text();
    dialog->Edit(1)->setText(" GC-07 ");
    dialog->Edit(3)->setText("李四");
    ButtonOf(dialog, "确定")->click();
  });
  open->click();
  EXPECT_EQ(shown, QStringList({"某住宅楼", "", "张三", "", ""}));
  const ProjectInfo stored = ProjectInfo::Load();
  EXPECT_EQ(stored.strName, L"某住宅楼");
  EXPECT_EQ(stored.strNumber, L"GC-07");  // blanks around a text are dropped
  EXPECT_EQ(stored.strChecker, L"李四");

  // 取消 stores nothing.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<ProjectDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Had 取消 stored the edit, the name loaded below would be 别的工程.
    dialog->Edit(0)->setText("别的工程");
    ButtonOf(dialog, "取消")->click();
  });
  open->click();
  EXPECT_EQ(ProjectInfo::Load().strName, L"某住宅楼");
}
