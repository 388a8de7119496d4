/*
 * Builds a two-level tree, groups above their tools, and runs the chosen tool's command through
 * m_runner. The command name is stored in the tool item's user data, and a group item has none,
 * which is how Run tells them apart. Mouse activation comes through the tree's signal, while the
 * event filter sees key presses before the tree and either handles them or lets them pass. Enter,
 * a letter and a double click all end in Run.
 */
#include "ToolListWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include <mfc/ScreenFit.h>
#include <vemo/CVemoMainInfo.h>

#include "ProjectDialog.h"
#include "ToolboxIcon.h"

namespace {
QString ToQString(const CString& text) { return QString::fromStdWString(text.str()); }
}  // namespace

ToolListWindow::ToolListWindow(Runner runner)
    : m_runner(runner ? std::move(runner) : [](const CString& command) { g_VemoMainInfo.RunCommand(command); }),
      m_tree(new QTreeWidget(this)) {
  setWindowTitle(QStringLiteral("Vemo 结构设计计算工具箱"));
  setWindowIcon(ToolboxIcon());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("双击工具或按其字母键打开："), this));
  layout->addWidget(m_tree);
  auto* project = new QPushButton(QStringLiteral("工程信息(&P)..."), this);
  project->setAutoDefault(false);
  connect(project, &QPushButton::clicked, this, [this] { ProjectDialog(this).exec(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(project);
  buttons->addStretch();
  layout->addLayout(buttons);
  m_tree->setColumnCount(3);
  m_tree->setHeaderLabels({QStringLiteral("工具"), QStringLiteral("命令"), QStringLiteral("快捷键")});

  for (const _tagCaltInfo& tool : g_VemoMainInfo.GetCaltFuncs()) {
    const QString group = ToQString(tool.strGroup);
    QTreeWidgetItem* groupItem = nullptr;
    // A group's item is made when its first tool turns up and found again by its title, so groups
    // stand in order of first appearance even if their tools are not registered next to each
    // other.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
      if (m_tree->topLevelItem(i)->text(0) == group) groupItem = m_tree->topLevelItem(i);
    if (!groupItem) groupItem = new QTreeWidgetItem(m_tree, {group});
    auto* item = new QTreeWidgetItem(groupItem, {ToQString(tool.strTitle), ToQString(tool.strCmdName), QString(QChar(tool.chLetter))});
    item->setData(0, Qt::UserRole, ToQString(tool.strCmdName));
  }
  m_tree->expandAll();
  // Each column as wide as its widest text and one character of blank, so names stand clear of
  // the next column.
  const int blank = m_tree->fontMetrics().horizontalAdvance(QChar(0x4E00));
  for (int column = 0; column < m_tree->columnCount(); ++column) {
    m_tree->resizeColumnToContents(column);
    m_tree->setColumnWidth(column, m_tree->columnWidth(column) + blank);
  }
  // Starts on the first tool rather than its group, so Enter works at once; with no tools
  // registered there is no item to select.
  if (QTreeWidgetItem* first = m_tree->topLevelItem(0)) m_tree->setCurrentItem(first->child(0));
  // The tree would take letters for its type-ahead search and Enter for its own: the window
  // answers them first.
  m_tree->installEventFilter(this);
  // This signal comes for groups as well; Run finds no command on them and does nothing.
  connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Run(item); });
  resize(mfc::SizeWithinScreen(this, QSize(420, 320)));
}

void ToolListWindow::Run(QTreeWidgetItem* item) {
  const QString command = item ? item->data(0, Qt::UserRole).toString() : QString();
  if (!command.isEmpty()) m_runner(CString(command.toStdWString()));
}

// Puts the current group first in the search, so a letter used in several groups opens the tool
// nearest to the user. If groups A and B both have a tool with letter K and the current item is in
// B, K finds B's tool. Within one group the first match wins, and null means no tool has the
// letter.
QTreeWidgetItem* ToolListWindow::ToolOfLetter(const QString& letter) const {
  QTreeWidgetItem* current = m_tree->currentItem();
  QTreeWidgetItem* currentGroup = current && current->parent() ? current->parent() : current;
  std::vector<QTreeWidgetItem*> groups;
  if (currentGroup) groups.push_back(currentGroup);
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    if (m_tree->topLevelItem(i) != currentGroup) groups.push_back(m_tree->topLevelItem(i));
  for (QTreeWidgetItem* group : groups)
    for (int i = 0; i < group->childCount(); ++i)
      if (group->child(i)->text(2).compare(letter, Qt::CaseInsensitive) == 0) return group->child(i);
  return nullptr;
}

bool ToolListWindow::eventFilter(QObject* watched, QEvent* event) {
  // Returning false hands the event on to the tree, and true ends it here.
  if (watched != m_tree || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
  const bool ctrlQ = key->key() == Qt::Key_Q && key->modifiers() == Qt::ControlModifier;
  if (escape || ctrlQ) {
    close();
    return true;
  }
  // Shift is let through because letters are compared without regard to case, and the keypad flag
  // because the keypad's Enter carries it. Keys with Ctrl, Alt or another modifier go on to the
  // tree.
  if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->parent()) return false;  // a group: the tree opens or closes it
    Run(item);
    return true;
  }
  // Arrow and function keys carry no text, so they stay with the tree for navigation.
  if (key->text().size() != 1) return false;
  QTreeWidgetItem* tool = ToolOfLetter(key->text());
  if (!tool) return false;
  // Selecting the tool before running it makes its group the current one, where the next letter is
  // searched first.
  m_tree->setCurrentItem(tool);
  Run(tool);
  return true;
}
