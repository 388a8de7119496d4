/*
 * Plays a queue of text tokens as user input. RunModal applies steps to its dialog until the
 * dialog ends or the queue is empty; the queue is shared, so when a step opens another dialog, the
 * nested RunModal takes the tokens that follow. Once they run out, the innermost dialog is asked
 * for the picture or sheet and cancelled, and the loops outside it then do the same in turn. A
 * step that cannot be done throws StepError, which leaves through all these loops.
 */
#include "StepDriver.h"

#include "ShortText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>

#include <mfc/CComboBox.h>
#include <mfc/CDialog.h>
#include <mfc/CListCtrl.h>
#include <mfc/DefaultButton.h>
#include <mfc/FocusTracker.h>
#include <mfc/JsonLine.h>
#include <mfc/QtText.h>
#include <mfc/WindowImpl.h>
#include <vemo/CVemoFrameWindow.h>

#include "ControlJson.h"

namespace {

bool IsReadOnly(HWND control) {
  if (auto* e = qobject_cast<QLineEdit*>(control->widget.data())) return e->isReadOnly();
  if (auto* e = qobject_cast<QPlainTextEdit*>(control->widget.data())) return e->isReadOnly();
  return false;
}

}  // namespace

StepDriver::StepDriver(std::vector<std::string> steps, std::vector<std::string>& lines, DriverProduct product)
    : m_steps(steps.begin(), steps.end()), m_lines(lines), m_product(std::move(product)) {}

void StepDriver::Output(const std::string& jsonObject) { m_lines.push_back(jsonObject); }

// The low four bits of type select the set of buttons. A yes/no question is answered with Yes and
// any other box with OK, so a box offering Cancel is not cancelled.
int StepDriver::MessageBox(const CString& text, UINT type) {
  Output(AfxJsonLine({{"msgbox", mfc::ToQt(text.str())}}));
  return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

std::string StepDriver::StepsLeft() const {
  std::string out;
  for (const std::string& s : m_steps) out += (out.empty() ? "" : " ") + s;
  return Shortened(out);
}

std::string StepDriver::CurrentStep() const { return Shortened(m_current); }

// Takes one token and appends it to the current step's text, so an error in a later argument can
// quote the step as far as it was read. With the queue empty it throws before anything is
// appended.
std::string StepDriver::Next(const char* what) {
  if (m_steps.empty()) throw StepError(std::string("missing ") + what);
  std::string token = m_steps.front();
  m_steps.pop_front();
  m_current += " " + token;
  return token;
}

int StepDriver::NextInt(const char* what) {
  const std::string token = Next(what);
  char* end = nullptr;
  // strtol reports overflow through errno and does not clear it on success, so an old value would
  // reject a good number. The checks below also turn down trailing text such as "12x" and values
  // that fit a long but not an int.
  errno = 0;
  const long value = std::strtol(token.c_str(), &end, 10);
  if (token.empty() || *end || errno == ERANGE || value < INT_MIN || value > INT_MAX)
    throw StepError(std::string("not a number for ") + what + ": " + Shortened(token));
  return static_cast<int>(value);
}

void StepDriver::RunModal(CDialog& dialog) {
  Output(AfxJsonLine({{"title", mfc::ToQt(mfc::WidgetText(dialog.m_hWnd))}}));
  while (dialog.IsModalRunning()) {
    if (m_steps.empty()) {
      TakeShot(dialog);
      MakeSheet(dialog);
      // Making the sheet presses a button, whose handler may already have ended the dialog.
      if (!dialog.IsModalRunning()) break;
      dialog.Dispatch(WM_COMMAND, BN_CLICKED, IDCANCEL);
      // A handler may refuse the cancel; the dialog is then ended directly, since no step is left
      // that could close it.
      if (dialog.IsModalRunning()) dialog.EndDialog(IDCANCEL);
      break;
    }
    Apply(dialog);
  }
}

void StepDriver::TakeShot(CDialog& dialog) {
  if (m_product.shotFile.empty() || m_shotTaken) return;
  // Set before saving, so the picture is of the first window that finds the queue empty, the
  // innermost one. The outer dialogs that come here afterwards return at once and do not overwrite
  // it.
  m_shotTaken = true;
  QWidget* w = mfc::WidgetOf(dialog.m_hWnd);
  if (!w || !w->grab().save(QString::fromStdString(m_product.shotFile), "PNG"))
    throw StepError("cannot write the picture " + m_product.shotFile);
}

void StepDriver::MakeSheet(CDialog& dialog) {
  // A window without a frame returns before m_sheetAsked is set, which leaves the request open for
  // a frame further out.
  if (m_product.sheetFile.empty() || m_sheetAsked || !dialog.m_hWnd->isFrame) return;
  m_sheetAsked = true;
  // Counts as one more step, so after three steps a failure here is reported as step 4 (book).
  ++m_stepNumber;
  m_current = "book";
  // A sheet written by an earlier step must not pass for this one; TakeCalcSheet sets the flag
  // again during the click.
  m_sheetWritten = false;
  for (HWND h : dialog.m_hWnd->children)
    if (!h->isDialog && h->id == IDC_FRAME_BOOK) Click(h);
  if (!m_sheetWritten) throw StepError("计算书 made no calculation sheet");
}

void StepDriver::TakeCalcSheet(const CalcSheetDocument& sheet) {
  // The JSON goes out before the file is written, so it is still among the lines when writing
  // fails.
  if (m_product.sheetFile.empty() || m_product.sheetJson) Output(sheet.Json());
  if (m_product.sheetFile.empty()) return;
  std::string error;
  if (!sheet.Write(CString(FromUtf8(m_product.sheetFile)), error))
    throw StepError("cannot write the calculation sheet " + m_product.sheetFile + ": " + error);
  m_sheetWritten = true;
}

void StepDriver::Click(HWND control) {
  if (!mfc::IsUsable(control)) throw StepError("the control is disabled or hidden");
  auto* button = qobject_cast<QAbstractButton*>(control->widget.data());
  if (!button || control->kind == ControlKind::Group) throw StepError("the control is no button");
  // Moving the focus comes first, as with a real click, so the field being left can handle its
  // loss of focus before the button acts. The state of a check box or radio button is changed
  // before BN_CLICKED, so the parent's handler reads the new one.
  mfc::MoveFocus(control);
  if (!mfc::IsUsable(control)) return;  // the kill-focus handler took the button away
  if (control->kind == ControlKind::Check) button->setChecked(!button->isChecked());
  if (control->kind == ControlKind::Radio) button->setChecked(true);
  mfc::NotifyParent(control, BN_CLICKED);
}

void StepDriver::Show(HWND top, int id) {
  if (id == 0) {
    for (HWND control : mfc::PageControls(top)) Output(app::ControlJson(control));
    return;
  }
  HWND control = mfc::FindControl(top, id);
  if (!control) throw StepError("no control with id " + std::to_string(id));
  Output(app::ControlJson(control));
}

void StepDriver::Apply(CDialog& dialog) {
  m_current.clear();
  ++m_stepNumber;
  HWND top = dialog.m_hWnd;
  const std::string verb = Next("step");
  // Next left a blank in front of the verb; assigning it drops that, and later arguments build up
  // a text like "click 224".
  m_current = verb;
  auto control = [&](int id) {
    HWND h = mfc::FindControl(top, id);
    if (!h) throw StepError("no control with id " + std::to_string(id));
    return h;
  };
  // Looks among the frame's own children and passes over dialogs, so a page's control with the
  // same id is not taken for the frame's button.
  auto frameButton = [&](int id) {
    if (!top->isFrame) throw StepError("the top window is no frame");
    for (HWND h : top->children)
      if (!h->isDialog && h->id == id) return h;
    throw StepError("the frame has no such button");
  };

  if (verb == "click") {
    Click(control(NextInt("control id")));
  } else if (verb == "type") {
    HWND h = control(NextInt("control id"));
    const std::string text = Next("text");
    const bool editable = h->kind == ControlKind::Edit ||
                          (h->kind == ControlKind::Combo && static_cast<QComboBox*>(h->widget.data())->isEditable());
    if (!editable) throw StepError("the control has no edit field");
    if (!mfc::IsUsable(h) || IsReadOnly(h)) throw StepError("the field is disabled or read-only");
    // The focus moves before the text is set, so handlers for the field being left run while this
    // one still holds its old text.
    mfc::MoveFocus(h);
    mfc::SetWidgetText(h, FromUtf8(text));
  } else if (verb == "focus") {
    HWND h = control(NextInt("control id"));
    if (!mfc::IsUsable(h) || h->widget->focusPolicy() == Qt::NoFocus) throw StepError("the control cannot take the focus");
    mfc::MoveFocus(h);
  } else if (verb == "pick") {
    HWND h = control(NextInt("control id"));
    const int index = NextInt("item");
    if (!mfc::IsUsable(h)) throw StepError("the control is disabled or hidden");
    if (h->kind == ControlKind::Combo) {
      auto* box = static_cast<CComboBox*>(CWnd::FromHandle(h));
      // Items count from 0: a box with three takes 0 to 2. The range is checked before the focus
      // moves, so a bad index sets off no handlers.
      if (index < 0 || index >= box->GetCount()) throw StepError("no item " + std::to_string(index));
      mfc::MoveFocus(h);
      box->SetCurSel(index);
      mfc::NotifyParent(h, CBN_SELCHANGE);
    } else if (h->kind == ControlKind::List) {
      auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(h));
      if (index < 0 || index >= list->GetItemCount()) throw StepError("no row " + std::to_string(index));
      mfc::MoveFocus(h);
      list->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
      throw StepError("the control is no combo box or list");
    }
  } else if (verb == "ok") {
    Click(frameButton(IDOK));
  } else if (verb == "cancel") {
    // The frame's "取消"; a dialog without a frame is closed as Escape closes it.
    if (top->isFrame) Click(frameButton(IDCANCEL));
    else dialog.Dispatch(WM_COMMAND, BN_CLICKED, IDCANCEL);
  } else if (verb == "book") {
    Click(frameButton(IDC_FRAME_BOOK));
  } else if (verb == "help") {
    // The frame's "帮助"; a dialog without frame gets F1, as the user would press it.
    if (top->isFrame) {
      Click(frameButton(IDC_FRAME_HELP));
    } else {
      HELPINFO info;
      dialog.Dispatch(WM_HELP, 0, 0, &info);
    }
  } else if (verb == "enter") {
    // The focused push button is the default button; elsewhere Enter is the window's IDOK.
    if (HWND button = mfc::FocusedPushButton(top)) {
      Click(button);
    } else {
      HWND target = top->enterTarget ? top->enterTarget : top;
      if (CWnd* owner = CWnd::FromHandle(target)) owner->Dispatch(WM_COMMAND, BN_CLICKED, IDOK);
    }
  } else if (verb == "show") {
    int id = 0;
    // The id is optional, so the next token is looked at without taking it. In "show 462 ok" it
    // starts with a digit and is the id; in "show ok" it is the next step, and id 0 lists the
    // whole page.
    if (!m_steps.empty() && !m_steps.front().empty() &&
        (std::isdigit(static_cast<unsigned char>(m_steps.front()[0])) || m_steps.front()[0] == '-'))
      id = NextInt("control id");
    Show(top, id);
  } else {
    throw StepError("unknown step");
  }
}
