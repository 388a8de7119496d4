/*
 * Shows one line edit per project field, filled from the stored values, and writes them all back
 * when the dialog is accepted. Position alone links an edit to its field: m_edits[i] belongs to
 * ProjectFields()[i], so the constructor and accept() must walk the table in the same order.
 */
#include "ProjectDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <vemo/ProjectInfo.h>

ProjectDialog::ProjectDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("工程信息"));
  auto* form = new QFormLayout(this);
  const ProjectInfo info = ProjectInfo::Load();
  for (const ProjectField& field : ProjectFields()) {
    auto* edit = new QLineEdit(QString::fromStdWString((info.*field.member).str()), this);
    edit->setMinimumWidth(260);
    form->addRow(QString::fromWCharArray(field.label) + QStringLiteral("："), edit);
    m_edits.push_back(edit);
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

void ProjectDialog::accept() {
  // Starts from a fresh record, since each listed field takes its value from its edit, trimmed at
  // both ends.
  ProjectInfo info;
  for (size_t i = 0; i < m_edits.size(); ++i)
    info.*ProjectFields()[i].member = CString(m_edits[i]->text().trimmed().toStdWString());
  // A store that cannot be written has told the user why; the dialog stays open with the texts.
  if (info.Save()) QDialog::accept();
}
