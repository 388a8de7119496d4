// What stands behind an HWND: the Qt widget of a dialog or a control, and the layer's state for it.
// Platform code only (it brings Qt in).
#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "CMFCDynamicLayout.h"
#include "ComboItemIndex.h"
#include "DialogTemplate.h"
#include "WinTypes.h"

class CWnd;
class CDialog;
class QButtonGroup;
class QTreeView;
namespace mfc {
class ListViewModel;
}

struct HWND__ {
  QPointer<QWidget> widget;
  bool isDialog = false;
  bool isFrame = false;       // the host's frame: its own buttons are not page controls
  bool isTopLevel = false;    // a dialog in a window of its own (not a page inside another)
  ControlKind kind = ControlKind::Static;
  int id = -1;
  DWORD style = 0;
  DWORD exStyle = 0;          // list-view extended style
  const ControlTemplate* tmpl = nullptr;
  const DialogTemplate* dialogTmpl = nullptr;
  HWND__* parent = nullptr;   // the dialog a control belongs to; the parent window of a dialog
  CWnd* owner = nullptr;      // the object that stands for the window (DDX_Control binds members)
  std::unique_ptr<CWnd> defaultWrapper;  // the layer's own object for a control
  std::vector<HWND__*> children;         // a dialog's controls in template order, then child dialogs
  QWidget* childHost = nullptr;          // where child dialogs of this window are placed
  HWND__* enterTarget = nullptr;         // the page that receives Enter (a frame's current page)
  QButtonGroup* radioGroup = nullptr;
  mfc::ComboItemIndex comboItems;        // a combo box's items for its string search
  QTreeView* listView = nullptr;         // a list-view control's view and rows, kept by the control
  mfc::ListViewModel* listModel = nullptr;  // at its first call (they live as long as widget)
  std::unique_ptr<CMFCDynamicLayout> dynamicLayout;  // a resizable dialog's
};

namespace mfc {

inline HWND__* Impl(HWND h) { return h; }
QWidget* WidgetOf(HWND h);
// The window whose widget this is (nullptr when the widget is no window of the layer).
HWND HwndOf(const QWidget* widget);
void RegisterWidget(QWidget* widget, HWND h);
void UnregisterWidget(QWidget* widget);

// The 9-point Song-style template font, its dialog base units (the pixels of 4 × 8 dialog units)
// and the conversion of dialog units to pixels with them.
QFont TemplateFont();
// Makes the template font the application's font while every widget keeps the desktop's font
// unless it is given another, so that what Qt lays out before a control gets its font (a line
// edit's empty text) measures in the font already loaded. Called before any window is made.
void InstallTemplateFont();
QSize DialogBaseUnits();
int DluToPixelsX(int dlu);
int DluToPixelsY(int dlu);
// A control's rectangle and a dialog's size in pixels, as the template gives them.
QRect TemplateRect(const ControlTemplate& control);
QSize TemplateSize(const DialogTemplate& dialog);

// Creates the widgets of a dialog and its controls from a template; parentWidget nullptr makes
// a top-level window. The dialog object owns the returned window.
HWND CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, HWND parent, QWidget* parentWidget);
// Sends WM_DESTROY to the dialog and its child dialogs, then deletes the widgets.
void DestroyDialogWindow(HWND dialog);

// Notifications, as the user causes them.
void NotifyParent(HWND control, UINT code);
UINT KillFocusCode(HWND control);

// Enabled and not hidden, as are the dialogs it lies in (a top-level window counts as shown, since
// the headless driver never shows one).
bool IsUsable(HWND control);

// The dialog with a window of its own that the window lies in.
HWND TopLevelOf(HWND window);

// Every control of a window and of its child dialogs, in template order (frame buttons excluded).
std::vector<HWND> PageControls(HWND window);
HWND FindControl(HWND window, int id);

}  // namespace mfc
