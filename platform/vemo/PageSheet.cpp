#include "PageSheet.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPalette>
#include <QTreeView>
#include <algorithm>
#include <optional>

#include <mfc/ListViewModel.h>
#include <mfc/QtText.h>
#include <mfc/WindowImpl.h>

#include "CalcSheet.h"

namespace {

constexpr qreal kPictureScale = 2;  // pixels of the picture per pixel of the screen

enum class Role { Label, Value, Button };

// A control of the page as the sheet shows it; geometry in the page's pixels.
struct Item {
  QRect rect;
  Role role;
  QString text;
  HWND list = nullptr;  // a list-view, shown as rows of its own
};

using Row = std::vector<Item>;

// A control's caption without its mnemonic marks ("计算(&O)" reads "计算(O)", "&&" reads "&").
QString Caption(const std::wstring& text) {
  QString caption;
  const QString raw = mfc::ToQt(text);
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (raw[i] == QLatin1Char('&') && i + 1 < raw.size()) ++i;
    caption += raw[i];
  }
  return caption;
}

// The text a value shows: edits and combo boxes their window text, lines without "\r".
QString ValueText(HWND control) {
  QString text = mfc::ToQt(mfc::WidgetText(control));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

std::optional<Item> ItemOf(HWND control) {
  const QRect rect = control->widget->geometry();
  switch (control->kind) {
    case ControlKind::Static: {
      const QString text = Caption(mfc::WidgetText(control)).trimmed();
      if (text.isEmpty()) return std::nullopt;
      return Item{rect, Role::Label, text};
    }
    case ControlKind::Edit:
    case ControlKind::Combo: return Item{rect, Role::Value, ValueText(control)};
    case ControlKind::Check:
    case ControlKind::Radio:
      if (!static_cast<QAbstractButton*>(control->widget.data())->isChecked()) return std::nullopt;
      return Item{rect, Role::Value, Caption(mfc::WidgetText(control))};
    case ControlKind::List: return Item{rect, Role::Value, {}, control};
    case ControlKind::Button: return Item{rect, Role::Button, Caption(mfc::WidgetText(control))};
    case ControlKind::Picture:
    case ControlKind::Group: return std::nullopt;
  }
  return std::nullopt;
}

bool Before(const QRect& a, const QRect& b) { return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left(); }

// Items whose middles lie in one another's height form a row, read from left to right.
std::vector<Row> Rows(std::vector<Item> items) {
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return Before(a.rect, b.rect); });
  std::vector<Row> rows;
  for (const Item& item : items) {
    const bool sameRow = !rows.empty() && !item.list && !rows.back().front().list &&
                         (rows.back().front().rect.contains(rows.back().front().rect.center().x(), item.rect.center().y()) ||
                          item.rect.contains(item.rect.center().x(), rows.back().front().rect.center().y()));
    if (sameRow) rows.back().push_back(item);
    else rows.push_back(Row{item});
  }
  for (Row& row : rows)
    std::sort(row.begin(), row.end(), [](const Item& a, const Item& b) { return a.rect.left() < b.rect.left(); });
  return rows;
}

bool OverlapsHorizontally(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

// A row of labels over a row of values, each value under a label: one row, each label followed
// by the values under it.
std::vector<Row> JoinLabelsOverValues(const std::vector<Row>& rows) {
  std::vector<Row> joined;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& labels = rows[i];
    const bool allLabels =
        std::all_of(labels.begin(), labels.end(), [](const Item& item) { return item.role == Role::Label; });
    if (allLabels && i + 1 < rows.size()) {
      const Row& values = rows[i + 1];
      const bool underLabels = std::all_of(values.begin(), values.end(), [&](const Item& value) {
        return value.role == Role::Value && !value.list && std::any_of(labels.begin(), labels.end(), [&](const Item& label) {
                 return OverlapsHorizontally(label.rect, value.rect);
               });
      });
      if (underLabels) {
        Row row;
        std::vector<bool> placed(values.size(), false);
        for (const Item& label : labels) {
          row.push_back(label);
          for (size_t v = 0; v < values.size(); ++v)
            if (!placed[v] && OverlapsHorizontally(label.rect, values[v].rect)) {
              row.push_back(values[v]);
              placed[v] = true;
            }
        }
        joined.push_back(row);
        ++i;
        continue;
      }
    }
    joined.push_back(labels);
  }
  return joined;
}

// Push buttons are left out, but for one between two values of its row.
Row WithoutButtons(const Row& row) {
  Row kept;
  for (size_t i = 0; i < row.size(); ++i) {
    const bool betweenValues = i > 0 && i + 1 < row.size() && row[i - 1].role == Role::Value &&
                               row[i + 1].role == Role::Value;
    if (row[i].role != Role::Button || betweenValues) kept.push_back(row[i]);
  }
  return kept;
}

bool IsProjectLabel(const Item& item) {
  QString text = item.text;
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return item.role == Role::Label && text.trimmed() == QStringLiteral("工程名称");
}

void AddList(CalcSheetDocument& sheet, HWND list) {
  const auto* model = static_cast<const mfc::ListViewModel*>(static_cast<QTreeView*>(list->widget.data())->model());
  std::vector<CString> columns;
  for (int c = 0; c < model->columnCount(); ++c) columns.emplace_back(model->Heading(c).toStdWString());
  std::vector<std::vector<CString>> rows(model->RowCount());
  for (int r = 0; r < model->RowCount(); ++r)
    for (int c = 0; c < model->columnCount(); ++c) rows[r].emplace_back(model->Text(r, c));
  sheet.AddTable(columns, rows);
}

void AddRow(CalcSheetDocument& sheet, const Row& row) {
  QString text;
  for (size_t i = 0; i < row.size(); ++i) {
    const Item& item = row[i];
    if (item.list) {
      AddList(sheet, item.list);
      continue;
    }
    if (i > 0) text += row[i - 1].role == Role::Label ? QStringLiteral(" ") : QStringLiteral("  ");
    text += item.text;
    if (IsProjectLabel(item) && i + 1 < row.size() && row[i + 1].role == Role::Value && !row[i + 1].text.isEmpty())
      sheet.SetProject(CString(row[i + 1].text.toStdWString()));
  }
  if (!text.trimmed().isEmpty()) sheet.AddRow(CString(text.toStdWString()));
}

// The colours a control prints in: no selection highlight, and a disabled field's text (a result)
// as dark as an input's.
QPalette PrintPalette(QPalette palette) {
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Highlight, palette.color(group, QPalette::Base));
    palette.setColor(group, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
  }
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
  return palette;
}

// The page as printed, its fields in PrintPalette for the picture (their own colours come back),
// its lists with all their rows.
QImage PagePicture(QWidget* page) {
  struct Field {
    QWidget* widget;
    bool ownPalette;
    QPalette palette;
  };
  std::vector<Field> fields;
  for (QWidget* child : page->findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(child) && !qobject_cast<QPlainTextEdit*>(child) && !qobject_cast<QComboBox*>(child) &&
        !qobject_cast<QAbstractItemView*>(child))
      continue;
    // A list shows every row it holds, even those not yet announced to its view.
    if (auto* view = qobject_cast<QAbstractItemView*>(child))
      if (auto* rows = dynamic_cast<mfc::ListViewModel*>(view->model())) rows->Publish();
    fields.push_back(Field{child, child->testAttribute(Qt::WA_SetPalette), child->palette()});
    child->setPalette(PrintPalette(child->palette()));
  }
  const qreal scale = kPictureScale * std::max<qreal>(1, page->devicePixelRatioF());
  QImage picture(page->size() * scale, QImage::Format_RGB32);
  picture.setDevicePixelRatio(scale);
  picture.fill(page->palette().color(QPalette::Window));
  page->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
  for (const Field& field : fields) field.widget->setPalette(field.ownPalette ? field.palette : QPalette());
  return picture;
}

struct Section {
  QRect rect;       // the group box; for the controls in none, where the topmost of them lies
  QString heading;  // the group box's caption
  std::vector<Item> items;
};

}  // namespace

void AddPageToSheet(CalcSheetDocument& sheet, HWND page) {
  QWidget* widget = mfc::WidgetOf(page);
  if (!widget) return;
  sheet.AddPicture(PagePicture(widget));

  std::vector<Section> sections(1);  // sections[0]: the controls in no group box
  std::vector<HWND> controls;
  for (HWND control : page->children) {
    if (control->isDialog || !control->widget || control->widget->isHidden()) continue;
    if (control->kind == ControlKind::Group)
      sections.push_back(Section{control->widget->geometry(), Caption(mfc::WidgetText(control)).trimmed(), {}});
    else controls.push_back(control);
  }
  for (HWND control : controls) {
    const std::optional<Item> item = ItemOf(control);
    if (!item) continue;
    // The innermost group box the control's middle lies in.
    size_t into = 0;
    for (size_t s = 1; s < sections.size(); ++s) {
      const QRect& box = sections[s].rect;
      if (box.contains(item->rect.center()) &&
          (into == 0 || box.width() * box.height() < sections[into].rect.width() * sections[into].rect.height()))
        into = s;
    }
    if (into == 0 && (sections[0].items.empty() || Before(item->rect, sections[0].rect))) sections[0].rect = item->rect;
    sections[into].items.push_back(*item);
  }
  std::stable_sort(sections.begin(), sections.end(),
                   [](const Section& a, const Section& b) { return Before(a.rect, b.rect); });

  for (const Section& section : sections) {
    std::vector<Row> rows;
    for (const Row& row : JoinLabelsOverValues(Rows(section.items))) {
      Row kept = WithoutButtons(row);
      if (!kept.empty()) rows.push_back(kept);
    }
    if (rows.empty()) continue;
    if (!section.heading.isEmpty()) sheet.AddHeading(CString(section.heading.toStdWString()));
    for (const Row& row : rows) AddRow(sheet, row);
  }
}
