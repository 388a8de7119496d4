// The tool list window: the registered tools by group; choosing one (double click, Enter, or
// the tool's letter) runs its command. Escape and Ctrl+Q close it.
#pragma once
#include <QWidget>
#include <functional>

#include <mfc/CString.h>

class QTreeWidget;
class QTreeWidgetItem;

class ToolListWindow : public QWidget {
 public:
  using Runner = std::function<void(const CString& command)>;
  // runner opens a tool; by default the host runs its command.
  explicit ToolListWindow(Runner runner = {});

  QTreeWidget* Tree() const { return m_tree; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The tool of the letter: in the group of the current item first, then in the others.
  QTreeWidgetItem* ToolOfLetter(const QString& letter) const;
  void Run(QTreeWidgetItem* item);

  Runner m_runner;
  QTreeWidget* m_tree;
};
