#include "ToolListWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vemo/CVemoMainInfo.h>

namespace {
QString ToQString(const CString& text) { return QString::fromStdWString(text.str()); }
}  // namespace

ToolListWindow::ToolListWindow() : m_tree(new QTreeWidget(this)) {
  setWindowTitle(QStringLiteral("Vemo 结构设计计算工具箱"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("双击工具或按其字母键打开："), this));
  layout->addWidget(m_tree);
  m_tree->setColumnCount(3);
  m_tree->setHeaderLabels({QStringLiteral("工具"), QStringLiteral("命令"), QStringLiteral("快捷键")});
  m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  for (const _tagCaltInfo& tool : g_VemoMainInfo.GetCaltFuncs()) {
    const QString group = ToQString(tool.strGroup);
    QTreeWidgetItem* groupItem = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
      if (m_tree->topLevelItem(i)->text(0) == group) groupItem = m_tree->topLevelItem(i);
    if (!groupItem) groupItem = new QTreeWidgetItem(m_tree, {group});
    auto* item = new QTreeWidgetItem(groupItem, {ToQString(tool.strTitle), ToQString(tool.strCmdName), QString(QChar(tool.chLetter))});
    item->setData(0, Qt::UserRole, ToQString(tool.strCmdName));
  }
  m_tree->expandAll();
  connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Run(item); });
  resize(420, 320);
}

void ToolListWindow::Run(QTreeWidgetItem* item) {
  const QString command = item ? item->data(0, Qt::UserRole).toString() : QString();
  if (!command.isEmpty()) g_VemoMainInfo.RunCommand(CString(command.toStdWString()));
}

// A tool's letter opens it within the group that has the keyboard's current item.
void ToolListWindow::keyPressEvent(QKeyEvent* event) {
  const QString letter = event->text().toUpper();
  QTreeWidgetItem* current = m_tree->currentItem();
  QTreeWidgetItem* group = current ? (current->parent() ? current->parent() : current) : m_tree->topLevelItem(0);
  if (group && letter.size() == 1) {
    for (int i = 0; i < group->childCount(); ++i) {
      if (group->child(i)->text(2) == letter) {
        m_tree->setCurrentItem(group->child(i));
        Run(group->child(i));
        return;
      }
    }
  }
  QWidget::keyPressEvent(event);
}
