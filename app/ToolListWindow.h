// The tool list window: the registered tools by group; choosing one runs its command.
#pragma once
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

class ToolListWindow : public QWidget {
 public:
  ToolListWindow();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Run(QTreeWidgetItem* item);
  QTreeWidget* m_tree;
};
