/*
 * Reads one control into a JSON object and returns it as a line of text. Fields that suit any
 * control come first; then the control's kind adds the checked flag, and the Qt type of its widget
 * decides whether a combo box's items or a list's columns and rows follow.
 */
#include "ControlJson.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QItemSelectionModel>
#include <QTreeView>

#include <mfc/FocusTracker.h>
#include <mfc/JsonLine.h>
#include <mfc/ListViewModel.h>
#include <mfc/QtText.h>
#include <mfc/WindowImpl.h>

namespace app {
const char* KindName(HWND control) {
  switch (control->kind) {
    case ControlKind::Button: return "button";
    case ControlKind::Check: return "check";
    case ControlKind::Radio: return "radio";
    case ControlKind::Edit: return "edit";
    case ControlKind::Combo: return "combo";
    case ControlKind::List: return "list";
    case ControlKind::Static: return "static";
    case ControlKind::Picture: return "picture";
    case ControlKind::Group: return "group";
  }
  return "static";
}

std::string ControlJson(HWND control) {
  QWidget* w = mfc::WidgetOf(control);
  QJsonObject json{{"id", control->id}, {"kind", KindName(control)}};
  // A control without a template gets no rect key at all, rather than an empty array.
  if (const ControlTemplate* t = control->tmpl) json["rect"] = QJsonArray{t->x, t->y, t->cx, t->cy};
  json["text"] = mfc::ToQt(mfc::WidgetText(control));
  // Both tests read the control's own flags: one that is enabled itself counts as enabled even
  // while its parent is disabled, and being off screen with its window does not make it hidden.
  json["enabled"] = w && !w->testAttribute(Qt::WA_ForceDisabled);
  json["visible"] = w && !w->isHidden();
  json["focus"] = mfc::FocusedWindow() == control;
  if (control->kind == ControlKind::Check || control->kind == ControlKind::Radio)
    json["checked"] = static_cast<QAbstractButton*>(w)->isChecked();
  if (auto* box = qobject_cast<QComboBox*>(w)) {
    QJsonArray items;
    for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
    json["items"] = items;
    json["sel"] = box->currentIndex();
  }
  if (auto* view = qobject_cast<QTreeView*>(w)) {
    const auto* model = static_cast<const mfc::ListViewModel*>(view->model());
    QJsonArray columns, rows;
    for (int c = 0; c < model->columnCount(); ++c) columns.append(model->Heading(c));
    // Stays -1 when no row is selected; with several selected, the topmost is reported, so rows 2
    // and 5 give 2.
    int selected = -1;
    for (int r = 0; r < model->RowCount(); ++r) {
      if (selected < 0 && view->selectionModel()->isRowSelected(r, {})) selected = r;
      QJsonArray row;
      for (int c = 0; c < model->columnCount(); ++c) row.append(mfc::ToQt(model->Text(r, c)));
      rows.append(row);
    }
    json["columns"] = columns;
    json["rows"] = rows;
    json["sel"] = selected;
  }
  return AfxJsonLine(json);
}

}  // namespace app
