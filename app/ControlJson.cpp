#include "ControlJson.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QTreeView>

#include <mfc/FocusTracker.h>
#include <mfc/HeadlessDriver.h>
#include <mfc/ListViewModel.h>
#include <mfc/QtText.h>
#include <mfc/WindowImpl.h>

namespace app {
namespace {

std::string Bool(bool value) { return value ? "true" : "false"; }
std::string Str(const QString& text) { return AfxJsonString(mfc::FromQt(text)); }

}  // namespace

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
  const ControlTemplate* t = control->tmpl;
  std::string json = "{\"id\":" + std::to_string(control->id) + ",\"kind\":\"" + KindName(control) + "\"";
  if (t)
    json += ",\"rect\":[" + std::to_string(t->x) + "," + std::to_string(t->y) + "," + std::to_string(t->cx) + "," +
            std::to_string(t->cy) + "]";
  json += ",\"text\":" + AfxJsonString(mfc::WidgetText(control));
  json += ",\"enabled\":" + Bool(w && !w->testAttribute(Qt::WA_ForceDisabled));
  json += ",\"visible\":" + Bool(w && !w->isHidden());
  json += ",\"focus\":" + Bool(mfc::FocusedWindow() == control);
  if (control->kind == ControlKind::Check || control->kind == ControlKind::Radio)
    json += ",\"checked\":" + Bool(static_cast<QAbstractButton*>(w)->isChecked());
  if (auto* box = qobject_cast<QComboBox*>(w)) {
    json += ",\"items\":[";
    for (int i = 0; i < box->count(); ++i) json += (i ? "," : "") + Str(box->itemText(i));
    json += "],\"sel\":" + std::to_string(box->currentIndex());
  }
  if (auto* view = qobject_cast<QTreeView*>(w)) {
    const auto* model = static_cast<const mfc::ListViewModel*>(view->model());
    json += ",\"columns\":[";
    for (int c = 0; c < model->columnCount(); ++c) json += (c ? "," : "") + Str(model->Heading(c));
    json += "],\"rows\":[";
    int selected = -1;
    for (int r = 0; r < model->RowCount(); ++r) {
      if (selected < 0 && view->selectionModel()->isRowSelected(r, {})) selected = r;
      json += r ? ",[" : "[";
      for (int c = 0; c < model->columnCount(); ++c) json += (c ? "," : "") + Str(QString::fromStdWString(model->Text(r, c)));
      json += "]";
    }
    json += "],\"sel\":" + std::to_string(selected);
  }
  return json + "}";
}

}  // namespace app
