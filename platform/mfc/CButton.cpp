#include "CButton.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include "WindowImpl.h"

int CButton::GetCheck() const {
  auto* b = qobject_cast<QAbstractButton*>(mfc::WidgetOf(m_hWnd));
  return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck) {
  auto* b = qobject_cast<QAbstractButton*>(mfc::WidgetOf(m_hWnd));
  if (!b) return;
  // Windows lets a program uncheck a radio button of a group; Qt's exclusive group does not.
  QButtonGroup* group = m_hWnd->radioGroup;
  if (group) group->setExclusive(false);
  b->setChecked(nCheck == BST_CHECKED);
  if (group) group->setExclusive(true);
}
