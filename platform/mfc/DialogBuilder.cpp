#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "CButton.h"
#include "CComboBox.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CListCtrl.h"
#include "CStatic.h"
#include "FocusTracker.h"
#include "HeadlessDriver.h"
#include "ListRowDelegate.h"
#include "ListViewModel.h"
#include "ModalWindow.h"
#include "QtText.h"
#include "TemplateStyle.h"
#include "WindowImpl.h"

namespace mfc {

QFont TemplateFont() {
  QFont font(QStringLiteral("AR PL UMing CN"));
  font.setPixelSize(12);
  // At 12 pixels the font draws its own bitmaps, hinted or not; unhinted, a glyph's width is
  // read without running the hinter, which makes measuring texts several times cheaper.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void InstallTemplateFont() {
  const QFont desktopFont = QApplication::font();
  QApplication::setFont(TemplateFont());
  QApplication::setFont(desktopFont, "QWidget");
  // Tool tips ask for their font by the class name of their label, not by a widget.
  QApplication::setFont(desktopFont, "QTipLabel");
}

QSize DialogBaseUnits() {
  // As the platform measures a dialog font: the average width of the Latin alphabet, rounded,
  // and the font's height.
  static const QSize units = [] {
    const QFontMetrics metrics(TemplateFont());
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((alphabet / 26 + 1) / 2, metrics.height());
  }();
  return units;
}

namespace {

// x * numerator / denominator, rounded to the nearest whole number, as the platform's MulDiv.
int MulDiv(int x, int numerator, int denominator) {
  const long long product = static_cast<long long>(x) * numerator;
  return static_cast<int>((2 * product + (product < 0 ? -denominator : denominator)) / (2 * denominator));
}

}  // namespace

int DluToPixelsX(int dlu) { return MulDiv(dlu, DialogBaseUnits().width(), 4); }
int DluToPixelsY(int dlu) { return MulDiv(dlu, DialogBaseUnits().height(), 8); }

QRect TemplateRect(const ControlTemplate& t) {
  // The platform maps a rectangle's corners, so that neighbours meet on the same pixel. A combo
  // box's template height is that of its dropped list.
  const int height = t.kind == ControlKind::Combo ? std::min(t.cy, 14) : t.cy;
  const int left = DluToPixelsX(t.x), top = DluToPixelsY(t.y);
  return QRect(left, top, DluToPixelsX(t.x + t.cx) - left, DluToPixelsY(t.y + height) - top);
}

QSize TemplateSize(const DialogTemplate& dialog) { return QSize(DluToPixelsX(dialog.cx), DluToPixelsY(dialog.cy)); }

std::wstring WidgetText(HWND h) {
  QWidget* w = WidgetOf(h);
  if (!w) return {};
  if (h->isDialog) return FromQt(w->window()->windowTitle());
  if (auto* e = qobject_cast<QLineEdit*>(w)) return FromQt(e->text());
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return FromQt(e->toPlainText().replace('\n', QStringLiteral("\r\n")));
  if (auto* c = qobject_cast<QComboBox*>(w)) return FromQt(c->isEditable() ? c->lineEdit()->text() : c->currentText());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return FromQt(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(w)) return FromQt(g->title());
  if (auto* l = qobject_cast<QLabel*>(w)) return FromQt(l->text());
  return {};
}

void SetWidgetText(HWND h, const std::wstring& text) {
  QWidget* w = WidgetOf(h);
  if (!w) return;
  const QString q = ToQt(text);
  if (h->isDialog) {
    w->window()->setWindowTitle(q);
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(q);
    e->setCursorPosition(0);
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    QString plain = q;
    e->setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (c->isEditable()) c->lineEdit()->setText(q);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(q);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(q);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(q);
  }
}

namespace {

// A disabled edit holds a result: its text keeps the normal colour, on the background of a
// read-only field, while the field stays disabled.
void ShowDisabledTextReadable(QWidget* edit) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
  palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Window));
  edit->setPalette(palette);
}

// A radio group takes one tab stop, its checked button (the first while none is checked); the
// arrow keys move within the group.
void KeepOneTabStop(QButtonGroup* group) {
  const QList<QAbstractButton*> buttons = group->buttons();
  QAbstractButton* stop = group->checkedButton() ? group->checkedButton() : buttons.value(0);
  for (QAbstractButton* b : buttons) b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// Set on a line edit while it joins its drop-down box, so that the box makes no completer of its
// own; taken off again, it stays for the next box (it belongs to the application).
QCompleter* StandInCompleter() {
  static QPointer<QCompleter> standIn;
  if (!standIn) standIn = new QCompleter(qApp);
  return standIn;
}

std::unique_ptr<CWnd> MakeWrapper(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::Group: return std::make_unique<CButton>();
    case ControlKind::Edit: return std::make_unique<CEdit>();
    case ControlKind::Combo: return std::make_unique<CComboBox>();
    case ControlKind::List: return std::make_unique<CListCtrl>();
    case ControlKind::Static:
    case ControlKind::Picture: return std::make_unique<CStatic>();
  }
  return std::make_unique<CWnd>();
}

// In the GUI, Qt's user-only signals become the control's notifications; the headless driver
// notifies by itself.
void ConnectUserSignals(HWND h, QWidget* w) {
  if (AfxGetHeadlessDriver()) return;
  FollowQtFocus();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QObject::connect(b, &QAbstractButton::clicked, [h] { NotifyParent(h, BN_CLICKED); });
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    // Qt selects the item that equals the text when editing ends and reports it as activated;
    // on the platform a typed text chooses nothing.
    if (c->isEditable()) QObject::disconnect(c->lineEdit(), &QLineEdit::editingFinished, c, nullptr);
    QObject::connect(c, &QComboBox::activated, [h, c](int index) {
      if (c->isEditable()) c->lineEdit()->setText(c->itemText(index));
      NotifyParent(h, CBN_SELCHANGE);
    });
  }
}

QWidget* MakeWidget(const ControlTemplate& t, QWidget* parent) {
  const QString text = ToQt(t.text ? t.text : L"");
  switch (t.kind) {
    case ControlKind::Button: {
      auto* b = new QPushButton(text, parent);
      b->setAutoDefault(false);  // the layer keeps the default button (DefaultButton.h)
      return b;
    }
    case ControlKind::Check: return new QCheckBox(text, parent);
    case ControlKind::Radio: return new QRadioButton(text, parent);  // its group keeps one checked
    case ControlKind::Edit: {
      if (t.style & ES_MULTILINE) {
        auto* e = new QPlainTextEdit(parent);
        e->setReadOnly((t.style & ES_READONLY) != 0);
        e->setLineWrapMode((t.style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy((t.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy((t.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        ShowDisabledTextReadable(e);
        return e;
      }
      auto* e = new QLineEdit(parent);
      e->setReadOnly((t.style & ES_READONLY) != 0);
      e->setFrame((t.style & WS_BORDER) != 0);
      ShowDisabledTextReadable(e);
      return e;
    }
    case ControlKind::Combo: {
      auto* c = new QComboBox(parent);
      if ((t.style & 0x3) == CBS_DROPDOWN) {
        // Editable through its own line edit: setEditable would also build the drop-down list
        // at once and a completer the box does without; the list is built when first dropped.
        auto* edit = new QLineEdit(c);
        edit->setPalette(c->palette());
        edit->setCompleter(StandInCompleter());
        c->setLineEdit(edit);
        c->setCompleter(nullptr);
        c->setInsertPolicy(QComboBox::NoInsert);
      }
      return c;
    }
    case ControlKind::List: {
      auto* l = new QTreeView(parent);
      auto* rows = new ListViewModel(l);
      l->setModel(rows);
      QObject::connect(l->header(), &QHeaderView::sectionResized, rows,
                       [rows](int column, int, int width) { rows->KeepColumnWidth(column, width); });
      l->setItemDelegate(new ListRowDelegate(l));
      l->setRootIsDecorated(false);
      l->setUniformRowHeights(true);
      l->setItemsExpandable(false);
      l->setSelectionMode((t.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
      l->setSelectionBehavior(QAbstractItemView::SelectRows);
      l->header()->setStretchLastSection(false);
      return l;
    }
    case ControlKind::Static: return new QLabel(text, parent);
    case ControlKind::Picture: {
      auto* l = new QLabel(parent);
      if (t.style & SS_CENTERIMAGE) l->setAlignment(Qt::AlignCenter);
      return l;
    }
    case ControlKind::Group: return new QGroupBox(text, parent);
  }
  return new QWidget(parent);
}

}  // namespace

HWND CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, HWND parent, QWidget* parentWidget) {
  TemplateStyle::Install();
  auto* h = new HWND__;
  h->isDialog = true;
  h->isTopLevel = parentWidget == nullptr;
  h->dialogTmpl = &tmpl;
  h->style = tmpl.style;
  h->parent = parent;
  QWidget* w = nullptr;
  if (parentWidget) {
    w = new QWidget(parentWidget);
    w->setFixedSize(TemplateSize(tmpl));
  } else {
    w = (new ModalWindow(h))->Client();
    w->setMinimumSize(TemplateSize(tmpl));
  }
  w->setFont(TemplateFont());
  h->widget = w;
  RegisterWidget(w, h);
  dialog.SubclassWindow(h);
  if (parent) parent->children.push_back(h);

  QButtonGroup* group = nullptr;
  std::vector<QWidget*> groupBoxes;
  for (const ControlTemplate& t : tmpl.controls) {
    auto* c = new HWND__;
    c->kind = t.kind;
    c->id = t.id;
    c->style = t.style;
    c->tmpl = &t;
    c->parent = h;
    QWidget* cw = MakeWidget(t, w);
    RegisterWidget(cw, c);  // before its geometry: the template style knows it by it
    cw->setGeometry(TemplateRect(t));
    cw->setHidden((t.style & WS_VISIBLE) == 0);
    cw->setEnabled((t.style & WS_DISABLED) == 0);
    // Tab reaches the tab stops that take input (a read-only field holds a result); a click gives
    // any control the focus, as on Windows.
    const bool focusable = t.kind != ControlKind::Static && t.kind != ControlKind::Picture && t.kind != ControlKind::Group;
    const bool tabStop = (t.style & WS_TABSTOP) && !(t.kind == ControlKind::Edit && (t.style & ES_READONLY));
    cw->setFocusPolicy(!focusable ? Qt::NoFocus : tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    if (t.kind == ControlKind::Group) groupBoxes.push_back(cw);
    if (t.kind == ControlKind::Radio) {
      if (!group || (t.style & WS_GROUP)) {
        group = new QButtonGroup(w);
        group->setExclusive(true);
        QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { KeepOneTabStop(group); });
      }
      group->addButton(static_cast<QAbstractButton*>(cw));
      KeepOneTabStop(group);
      c->radioGroup = group;
    } else if (t.style & WS_GROUP) {
      group = nullptr;
    }
    c->widget = cw;
    c->defaultWrapper = MakeWrapper(t.kind);
    c->defaultWrapper->m_hWnd = c;
    ConnectUserSignals(c, cw);
    h->children.push_back(c);
  }
  for (QWidget* g : groupBoxes) g->lower();
  return h;
}

void DestroyDialogWindow(HWND dialog) {
  if (!dialog) return;
  if (CWnd* owner = CWnd::FromHandle(dialog)) owner->Dispatch(WM_DESTROY, 0, 0);
  for (HWND child : std::vector<HWND>(dialog->children))
    if (child->isDialog) DestroyDialogWindow(child);
  ForgetFocus(dialog);
  if (dialog->parent) std::erase(dialog->parent->children, dialog);
  for (HWND child : dialog->children) {
    if (child->owner) child->owner->m_hWnd = nullptr;
    if (child->defaultWrapper) child->defaultWrapper->m_hWnd = nullptr;
    UnregisterWidget(child->widget);
    delete child;
  }
  dialog->children.clear();
  if (dialog->owner) dialog->owner->m_hWnd = nullptr;
  UnregisterWidget(dialog->widget);
  QWidget* widget = dialog->widget;
  delete (widget && dialog->isTopLevel ? widget->window() : widget);
  delete dialog;
}

}  // namespace mfc
