// The list-view control's rows as its Qt view sees them, in the probe dialog run modally with
// Qt's own loop: rows added in bulk reach the view, and selecting one works at once.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QTreeView>
#include <climits>

#include <mfc/WindowImpl.h>

#include "ProbeDialog.h"

namespace {

constexpr int kRows = 500;

CListCtrl& List(CProbeDlg& dialog) { return *static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_P_LIST)); }
QTreeView* View(CProbeDlg& dialog) { return qobject_cast<QTreeView*>(mfc::WidgetOf(List(dialog).m_hWnd)); }
QString ViewText(CProbeDlg& dialog, int row, int column) {
  const QAbstractItemModel* model = View(dialog)->model();
  return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

void Fill(CListCtrl& list) {
  list.InsertColumn(0, L"名称", LVCFMT_LEFT, 60, 0);
  list.InsertColumn(1, L"数值", LVCFMT_LEFT, 60, 1);
  for (int i = 0; i < kRows; ++i) {
    CString value;
    value.Format(L"%d", i * i);
    list.InsertItem(i, L"行");
    list.SetItemText(i, 1, value);
  }
}

// Runs the probe modally: `fill` inside its loop, `check` after the loop has turned once more.
void RunTwoTurns(const std::function<void(CProbeDlg&)>& fill, const std::function<void(CProbeDlg&)>& check) {
  UseProbeResources();
  CProbeDlg dialog;
  QTimer::singleShot(0, [&] {
    fill(dialog);
    QTimer::singleShot(0, [&] {
      check(dialog);
      dialog.EndDialog(IDCANCEL);
    });
  });
  dialog.DoModal();
}

TEST(ListView, RowsFilledInBulkReachTheViewWithTheirTexts) {
  RunTwoTurns(
      [](CProbeDlg& d) {
        Fill(List(d));
        EXPECT_EQ(List(d).GetItemCount(), kRows) << "the control counts every row at once";
        EXPECT_EQ(List(d).GetItemText(kRows - 1, 1), CString(L"249001"));
      },
      [](CProbeDlg& d) {
        ASSERT_EQ(View(d)->model()->rowCount(), kRows);
        EXPECT_EQ(ViewText(d, 0, 0), QStringLiteral("行"));
        EXPECT_EQ(ViewText(d, 7, 1), QStringLiteral("49"));
        EXPECT_EQ(ViewText(d, kRows - 1, 1), QStringLiteral("249001"));
        // A text changed on a row the view shows reaches it too.
        List(d).SetItemText(7, 1, L"七");
        EXPECT_EQ(ViewText(d, 7, 1), QStringLiteral("七"));
        // Emptied and filled again.
        List(d).DeleteAllItems();
        EXPECT_EQ(View(d)->model()->rowCount(), 0);
        List(d).InsertItem(0, L"唯一");
        EXPECT_EQ(List(d).GetItemCount(), 1);
      });
}

TEST(ListView, RowJustAddedCanBeSelectedAtOnce) {
  RunTwoTurns(
      [](CProbeDlg& d) {
        Fill(List(d));
        List(d).SetItemState(kRows - 2, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(List(d).GetNextItem(-1, LVNI_SELECTED), kRows - 2);
        EXPECT_EQ(List(d).GetSelectedCount(), 1u);
        // A row inserted before the selected one, in the part the view knows, moves it down.
        List(d).InsertItem(0, L"新");
        EXPECT_EQ(List(d).GetNextItem(-1, LVNI_SELECTED), kRows - 1);
      },
      [](CProbeDlg& d) {
        EXPECT_EQ(View(d)->model()->rowCount(), kRows + 1);
        EXPECT_TRUE(View(d)->selectionModel()->isRowSelected(kRows - 1, {}));
        EXPECT_EQ(ViewText(d, 0, 0), QStringLiteral("新"));
      });
}

// Cells that do not exist are refused; a text put into an empty cell of a row the view shows
// reaches it; rows inserted beyond the end are added there; a list whose widget is gone refuses
// everything.
TEST(ListView, TextsGoOnlyToCellsThatExist) {
  RunTwoTurns([](CProbeDlg& d) { Fill(List(d)); },
              [](CProbeDlg& d) {
                CListCtrl& list = List(d);
                struct Cell {
                  int row, column;
                };
                for (const Cell c : {Cell{-1, 1}, Cell{kRows, 1}, Cell{0, -1}, Cell{0, 2}, Cell{INT_MIN, 0}}) {
                  EXPECT_FALSE(list.SetItemText(c.row, c.column, L"无")) << c.row << ", " << c.column;
                  EXPECT_FALSE(list.SetItemText(c.row, c.column, nullptr)) << c.row << ", " << c.column;
                }
                int changes = 0;
                QObject::connect(View(d)->model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
                EXPECT_EQ(list.InsertItem(0, L"首"), 0);
                EXPECT_TRUE(list.SetItemText(0, 1, L"新"));
                EXPECT_EQ(changes, 1);
                EXPECT_EQ(ViewText(d, 0, 1), QStringLiteral("新"));
                EXPECT_EQ(list.InsertItem(kRows + 5, L"尾"), kRows + 1);
                EXPECT_EQ(list.InsertItem(-1, L"末"), kRows + 2);
                EXPECT_TRUE(list.SetItemText(kRows + 2, 1, L"值"));
                EXPECT_EQ(list.GetItemText(kRows + 1, 0), CString(L"尾"));
                EXPECT_EQ(list.GetItemText(kRows + 2, 1), CString(L"值"));
                EXPECT_EQ(list.GetItemCount(), kRows + 3);
                delete View(d);
                EXPECT_FALSE(list.SetItemText(1, 1, L"无"));
                EXPECT_FALSE(list.SetItemText(1, 1, nullptr));
                EXPECT_EQ(list.InsertItem(-1, L"无"), -1);
                EXPECT_EQ(list.InsertItem(0, nullptr), -1);
                EXPECT_EQ(list.GetItemCount(), 0);
              });
}

// A text met again, in another column or after the column narrowed, widens that column as well.
TEST(ListView, EveryColumnWidensToTheTextsPutInIt) {
  RunTwoTurns(
      [](CProbeDlg& d) {
        CListCtrl& list = List(d);
        list.InsertColumn(0, L"甲", LVCFMT_LEFT, 10, 0);
        list.InsertColumn(1, L"乙", LVCFMT_LEFT, 10, 1);
        for (int i = 0; i < 3; ++i) {
          list.InsertItem(i, L"0.150000 抗震设防");
          list.SetItemText(i, 1, L"0.150000 抗震设防");
        }
        View(d)->setColumnWidth(0, 10);
        list.InsertItem(3, L"0.150000 抗震设防");
      },
      [](CProbeDlg& d) {
        const int text = View(d)->fontMetrics().horizontalAdvance(QStringLiteral("0.150000 抗震设防"));
        EXPECT_GT(View(d)->columnWidth(0), text);
        EXPECT_GT(View(d)->columnWidth(1), text);
      });
}

// A column never narrows for a shorter text; one inserted in front takes its own width, the others
// keep theirs; emptied and refilled, a column the user narrowed widens again.
TEST(ListView, ColumnWidthsStayWithTheirColumns) {
  const wchar_t* kLong = L"0.150000 抗震设防烈度";
  int widened = 0;
  RunTwoTurns(
      [&](CProbeDlg& d) {
        CListCtrl& list = List(d);
        list.InsertColumn(0, L"甲", LVCFMT_LEFT, 10, 0);
        list.InsertColumn(1, L"乙", LVCFMT_LEFT, 10, 1);
        list.InsertItem(0, L"短");
        list.SetItemText(0, 1, kLong);
        widened = View(d)->columnWidth(1);
        list.SetItemText(0, 1, L"0.15 抗震");  // shorter: the column stays
        list.InsertColumn(0, L"丙", LVCFMT_LEFT, 10, 0);
        list.SetItemText(0, 1, kLong);  // in 甲, still narrow
        EXPECT_EQ(View(d)->columnWidth(2), widened);
        list.DeleteAllItems();
        View(d)->setColumnWidth(2, 10);
        list.InsertItem(0, L"短");
        list.SetItemText(0, 2, kLong);
      },
      [&](CProbeDlg& d) {
        const int text = View(d)->fontMetrics().horizontalAdvance(QString::fromWCharArray(kLong));
        EXPECT_GT(widened, text);
        EXPECT_LT(View(d)->columnWidth(0), text);
        EXPECT_GT(View(d)->columnWidth(1), text);
        EXPECT_GT(View(d)->columnWidth(2), text);
      });
}

// A column made narrower than its heading widens until the header's label area holds the
// heading, as the list's style draws it.
TEST(ListView, EveryColumnHoldsItsHeading) {
  RunTwoTurns(
      [](CProbeDlg& d) {
        List(d).InsertColumn(0, L"设计基本地震加速度", LVCFMT_LEFT, 10, 0);
        List(d).InsertColumn(1, L"Acceleration", LVCFMT_LEFT, 10, 1);
      },
      [](CProbeDlg& d) {
        QHeaderView* header = View(d)->header();
        for (int column = 0; column < 2; ++column) {
          QStyleOptionHeader option;
          option.initFrom(header);
          option.rect = QRect(0, 0, View(d)->columnWidth(column), header->height());
          option.text = View(d)->model()->headerData(column, Qt::Horizontal).toString();
          const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
          EXPECT_GE(label.width(), View(d)->fontMetrics().horizontalAdvance(option.text)) << column;
        }
      });
}

}  // namespace
