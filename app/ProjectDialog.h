// The 工程信息 dialog of the tool list window: the project information every sheet carries,
// entered once and stored when the user presses 确定.
#pragma once
#include <QDialog>
#include <vector>

class QLineEdit;

class ProjectDialog : public QDialog {
 public:
  explicit ProjectDialog(QWidget* parent = nullptr);

  // The field's edit, in the order of ProjectFields().
  QLineEdit* Edit(size_t field) const { return m_edits[field]; }

  void accept() override;

 private:
  std::vector<QLineEdit*> m_edits;
};
