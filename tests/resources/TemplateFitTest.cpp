// Every template as the user sees it in its tool: each text fits its control in the dialog font,
// group-box titles sit above the first row of their contents. The test runs at scale 1 and,
// as a second test, with QT_SCALE_FACTOR=2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTreeView>

#include <mfc/ListViewModel.h>
#include <mfc/WindowImpl.h>

#include "TestSupport.h"

namespace {

// The layer's controls of a window, in no particular order.
std::vector<HWND> ControlsOf(QWidget* window) {
  // findChildren searches the whole tree, so it also meets nested dialogs and the widgets Qt
  // builds inside its own controls. The filter keeps a widget only when it has a handle, is not a
  // dialog and has a template entry.
  std::vector<HWND> controls;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (HWND h = mfc::HwndOf(w); h && !h->isDialog && h->tmpl) controls.push_back(h);
  return controls;
}

// Where the control draws its text, in its own coordinates.
QRect TextArea(HWND h) {
  QWidget* w = h->widget;
  QStyle* style = w->style();
  // The casts below rely on kind naming the widget's real class. Kinds without a case give a null
  // rectangle, which EveryTextFitsItsControl takes as nothing to measure.
  switch (h->kind) {
    case ControlKind::Button: {
      QStyleOptionButton o;
      o.initFrom(w);
      o.text = static_cast<QAbstractButton*>(w)->text();
      return style->subElementRect(QStyle::SE_PushButtonContents, &o, w);
    }
    case ControlKind::Check:
    case ControlKind::Radio: {
      QStyleOptionButton o;
      o.initFrom(w);
      o.text = static_cast<QAbstractButton*>(w)->text();
      // The contents rectangle leaves out the indicator, so a caption has to fit in the space
      // beside the box or circle, not in the control's full width.
      const auto part = h->kind == ControlKind::Check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
      return style->subElementRect(part, &o, w);
    }
    // An edit field 60 pixels wide leaves 58 for the text after the inset on both sides.
    case ControlKind::Combo: {
      QStyleOptionComboBox o;
      o.initFrom(w);
      o.editable = static_cast<QComboBox*>(w)->isEditable();
      // the label is drawn one pixel in from each side of the edit field
      return style->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, w).adjusted(1, 0, -1, 0);
    }
    case ControlKind::Static: return static_cast<QLabel*>(w)->contentsRect();
    default: return {};
  }
}

// A combo box yields all its items, not just the current one, since a longer item must also fit
// once it is selected. Widgets of other classes yield an empty list.
QStringList Texts(HWND h) {
  if (auto* c = qobject_cast<QComboBox*>(h->widget.data())) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
  }
  if (auto* b = qobject_cast<QAbstractButton*>(h->widget.data())) return {b->text()};
  if (auto* l = qobject_cast<QLabel*>(h->widget.data())) return {l->text()};
  return {};
}

// The result is in the box's own coordinates. Move it by the box's position before comparing it
// with sibling widgets.
QRect TitleArea(QGroupBox* box) {
  QStyleOptionGroupBox o;
  o.initFrom(box);
  o.text = box->title();
  o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  o.textAlignment = box->alignment();
  return box->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, box);
}

// The parameter is the command that LookAtToolWindow runs to open the tool.
class TemplateFit : public testing::TestWithParam<const char*> {};

TEST_P(TemplateFit, EveryTextFitsItsControl) {
  LookAtToolWindow(GetParam(), [](QWidget* window) {
    for (HWND h : ControlsOf(window)) {
      const QRect area = TextArea(h);
      if (area.isNull()) continue;
      const QFontMetrics metrics(h->widget->font());
      for (const QString& text : Texts(h)) {
        if (text.isEmpty()) continue;
        const std::string where = "control " + std::to_string(h->id) + " \"" + text.toStdString() + "\"";
        // These checks are non-fatal, so one run reports each text that is too wide or too tall,
        // with the control it belongs to.
        EXPECT_LE(metrics.horizontalAdvance(text), area.width()) << where;
        EXPECT_LE(metrics.height(), area.height()) << where;
      }
    }
  });
}

TEST_P(TemplateFit, GroupBoxTitlesClearTheirContents) {
  LookAtToolWindow(GetParam(), [](QWidget* window) {
    const auto controls = ControlsOf(window);
    for (HWND g : controls) {
      auto* box = qobject_cast<QGroupBox*>(g->widget.data());
      if (!box || box->title().isEmpty()) continue;
      // In the parent's coordinates the title compares directly with sibling geometry. For a box
      // at y 20 with a title 14 pixels high at its top, bottom() is 20 + 14 - 1 = 33, so a control
      // starting at 34 passes and one at 33 fails.
      const QRect title = TitleArea(box).translated(box->pos());
      EXPECT_LE(title.right(), box->geometry().right()) << box->title().toStdString();
      for (HWND c : controls) {
        QWidget* w = c->widget;
        // Geometry is relative to the parent, so only siblings of the box can be compared with it.
        if (c == g || w->parentWidget() != box->parentWidget() || w->isHidden()) continue;
        // A group box is not the parent of the controls drawn inside it, so a control counts as
        // content when its centre lies within the frame. Nested group boxes are left out.
        if (!box->geometry().contains(w->geometry().center()) || qobject_cast<QGroupBox*>(w)) continue;
        EXPECT_GT(w->geometry().top(), title.bottom()) << box->title().toStdString() << " over control " << c->id;
      }
    }
  });
}

// Rows leave the glyphs of neighbouring rows apart; every heading and every cell fits its column.
TEST_P(TemplateFit, ListRowsHeadingsAndCellsFitTheirTexts) {
  LookAtToolWindow(GetParam(), [](QWidget* window) {
    for (HWND h : ControlsOf(window)) {
      auto* view = qobject_cast<QTreeView*>(h->widget.data());
      if (!view) continue;
      const QAbstractItemModel* model = view->model();
      static_cast<mfc::ListViewModel*>(view->model())->Publish();  // the page's rows reach the view
      const QFontMetrics metrics(view->font());
      // Without rows the cell checks below would pass with nothing measured. A failure leaves only
      // this lambda, and LookAtToolWindow still closes the window.
      ASSERT_GT(model->rowCount(), 0) << "list " << h->id;
      // A font 16 pixels high needs rows of at least 20.
      EXPECT_GE(view->visualRect(model->index(0, 0)).height(), metrics.height() + 4) << "list " << h->id;
      QHeaderView* header = view->header();
      const int headingMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
      for (int column = 0; column < model->columnCount(); ++column) {
        const int width = header->sectionSize(column);
        const QString heading = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_LE(metrics.horizontalAdvance(heading) + 2 * headingMargin, width)
            << "list " << h->id << " \"" << heading.toStdString() << "\"";
        int widest = 0;
        QString widestText;
        for (int row = 0; row < model->rowCount(); ++row) {
          const QString text = model->data(model->index(row, column), Qt::DisplayRole).toString();
          // Only the widest text of the column is kept, so a column that is too narrow gives one
          // failure naming its worst cell.
          if (metrics.horizontalAdvance(text) <= widest) continue;
          widest = metrics.horizontalAdvance(text);
          widestText = text;
        }
        EXPECT_LE(widest, view->visualRect(model->index(0, column)).width())
            << "list " << h->id << " \"" << widestText.toStdString() << "\"";
      }
    }
  });
}

// Each command runs all three tests. A tool without a list passes the list test with nothing to
// check.
INSTANTIATE_TEST_SUITE_P(Tools, TemplateFit, testing::Values("QFCHG", "NCHF", "DWHS", "SHFLD", "KZHDJ", "GJMTXJS"));

}  // namespace
