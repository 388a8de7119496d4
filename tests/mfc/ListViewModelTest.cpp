// The list-view rows' storage: texts overwritten in place or moved, rows and columns inserted
// anywhere, emptied and refilled, checked cell by cell against plain vectors of strings.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <mfc/ListViewModel.h>

namespace {

using Rows = std::vector<std::vector<std::wstring>>;

QString ViewText(const mfc::ListViewModel& model, int row, int column) {
  return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

// Every cell as the control and, once announced, as the view reads it.
void ExpectCells(mfc::ListViewModel& model, const Rows& expected) {
  model.Publish();
  ASSERT_EQ(model.RowCount(), static_cast<int>(expected.size()));
  ASSERT_EQ(model.rowCount(), model.RowCount());
  for (int r = 0; r < model.RowCount(); ++r) {
    ASSERT_EQ(model.columnCount(), static_cast<int>(expected[r].size()));
    for (int c = 0; c < model.columnCount(); ++c) {
      ASSERT_EQ(model.Text(r, c), expected[r][c]) << "row " << r << ", column " << c;
      ASSERT_EQ(ViewText(model, r, c), QString::fromStdWString(expected[r][c])) << "row " << r << ", column " << c;
    }
  }
}

void FillThreeByThree(mfc::ListViewModel& model) {
  for (int c = 0; c < 3; ++c) model.InsertColumn(c, QStringLiteral("列"));
  for (int r = 0; r < 3; ++r) {
    model.InsertRow(r, L"r" + std::to_wstring(r) + L"c0");
    for (int c = 1; c < 3; ++c) model.SetText(r, c, L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c));
  }
}

// Filling's quick ways take only what they can do at once, a new cell of a row the view does not
// know and a text below the surrogates with room for it, and leave everything else as it was.
TEST(ListViewModel, QuickWaysRefuseWhatTheyCannotDoAndChangeNothing) {
  const std::wstring beyondAnyRoom(5000, L'x');
  const std::wstring astral = L"a\U00020000";
  const std::wstring surrogate = {L'a', wchar_t(0xD800)};
  const std::wstring privateUse = L"\uE000";
  struct Case {
    const char* what;
    int row, column;
    const wchar_t* text;
  };
  const Case cases[] = {{"row before the first", -1, 1, L"x"},
                        {"row after the last", 3, 1, L"x"},
                        {"column before the first", 1, -1, L"x"},
                        {"column after the last", 1, 3, L"x"},
                        {"cell already set", 1, 1, L"x"},
                        {"row the view knows", 0, 2, L"x"},
                        {"text beyond the room", 2, 2, beyondAnyRoom.c_str()},
                        {"character beyond 16 bits", 2, 2, astral.c_str()},
                        {"surrogate", 2, 2, surrogate.c_str()},
                        {"character above the surrogates", 2, 2, privateUse.c_str()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mfc::ListViewModel model;
    for (int column = 0; column < 3; ++column) model.InsertColumn(column, QStringLiteral("列"));
    model.InsertRow(0, L"r0c0");
    model.Publish();
    model.InsertRow(1, L"r1c0");
    model.SetText(1, 1, L"r1c1");
    model.InsertRow(2, L"r2c0");
    EXPECT_EQ(model.SetNewCellText(c.row, c.column, c.text), mfc::ListViewModel::kNotSet);
    if (c.row == 2) {
      EXPECT_EQ(model.AppendRow(c.text), mfc::ListViewModel::kNotSet);
    }
    ExpectCells(model, {{L"r0c0", L"", L""}, {L"r1c0", L"r1c1", L""}, {L"r2c0", L"", L""}});
  }
  mfc::ListViewModel model;
  model.InsertColumn(0, QStringLiteral("列"));
  model.InsertColumn(1, QStringLiteral("列"));
  model.InsertRow(0, L"r0c0");
  EXPECT_EQ(model.SetNewCellText(0, 1, L"四川"), 2u);
  EXPECT_EQ(model.AppendRow(L""), 0u);
  EXPECT_EQ(model.AppendRow(L"r2c0"), 4u);
  EXPECT_EQ(model.rowCount(), 0) << "rows appended are announced later";
  ExpectCells(model, {{L"r0c0", L"四川"}, {L"", L""}, {L"r2c0", L""}});
}

// A cell written again, with each kind of length change, leaves its neighbours as they were.
TEST(ListViewModel, OverwrittenCellKeepsItsNeighbours) {
  struct Case {
    const wchar_t* first;
    const wchar_t* second;
  };
  for (const Case& c : {Case{L"ab", L"abcdefgh"}, Case{L"abcdefgh", L"xy"}, Case{L"abcd", L"wxyz"},
                        Case{L"abcd", L""}, Case{L"", L"四川省成都市"}}) {
    SCOPED_TRACE(testing::Message() << "from \"" << QString::fromWCharArray(c.first).toStdString() << "\" to \""
                                    << QString::fromWCharArray(c.second).toStdString() << "\"");
    mfc::ListViewModel model;
    FillThreeByThree(model);
    Rows expected = {{L"r0c0", L"r0c1", L"r0c2"}, {L"r1c0", L"r1c1", L"r1c2"}, {L"r2c0", L"r2c1", L"r2c2"}};
    for (const wchar_t* text : {c.first, c.second}) {
      ASSERT_TRUE(model.SetText(1, 1, text));
      expected[1][1] = text;
      ExpectCells(model, expected);
    }
    // Shrunk, then grown back past its old length.
    ASSERT_TRUE(model.SetText(1, 1, L"z"));
    ASSERT_TRUE(model.SetText(1, 1, L"0123456789abcdef"));
    expected[1][1] = L"0123456789abcdef";
    ExpectCells(model, expected);
  }
}

TEST(ListViewModel, RowsInsertedInTheMiddleAndAtTheEnds) {
  mfc::ListViewModel model;
  FillThreeByThree(model);
  model.Publish();
  EXPECT_EQ(model.InsertRow(1, L"新一"), 1);
  model.SetText(1, 2, L"新一c2");
  EXPECT_EQ(model.InsertRow(0, L"首"), 0);
  EXPECT_EQ(model.InsertRow(5, L"尾"), 5);
  EXPECT_EQ(model.InsertRow(99, L"过尾"), 6) << "a row beyond the end is added at the end";
  ExpectCells(model, {{L"首", L"", L""},
                      {L"r0c0", L"r0c1", L"r0c2"},
                      {L"新一", L"", L"新一c2"},
                      {L"r1c0", L"r1c1", L"r1c2"},
                      {L"r2c0", L"r2c1", L"r2c2"},
                      {L"尾", L"", L""},
                      {L"过尾", L"", L""}});
}

TEST(ListViewModel, ColumnsInsertedAfterRowsExist) {
  mfc::ListViewModel model;
  FillThreeByThree(model);
  model.InsertColumn(0, QStringLiteral("前"));
  model.InsertColumn(2, QStringLiteral("中"));
  model.InsertColumn(5, QStringLiteral("后"));
  EXPECT_EQ(model.Heading(0), QStringLiteral("前"));
  EXPECT_EQ(model.Heading(2), QStringLiteral("中"));
  EXPECT_EQ(model.Heading(5), QStringLiteral("后"));
  EXPECT_TRUE(model.SetText(2, 5, L"新列"));
  EXPECT_FALSE(model.SetText(2, 6, L"无此列"));
  ExpectCells(model, {{L"", L"r0c0", L"", L"r0c1", L"r0c2", L""},
                      {L"", L"r1c0", L"", L"r1c1", L"r1c2", L""},
                      {L"", L"r2c0", L"", L"r2c1", L"r2c2", L"新列"}});
}

// On the platform an item's text is its first column's, also when the item came before the column.
TEST(ListViewModel, RowsAddedBeforeAnyColumnKeepTheirTextInTheFirstColumn) {
  mfc::ListViewModel model;
  model.InsertRow(0, L"甲");
  model.InsertRow(1, L"乙");
  EXPECT_EQ(model.Text(1, 0), L"乙");
  EXPECT_FALSE(model.SetText(0, 0, L"无列")) << "no column to set yet";
  model.InsertColumn(0, QStringLiteral("名称"));
  model.InsertColumn(1, QStringLiteral("数值"));
  model.SetText(0, 1, L"1");
  ExpectCells(model, {{L"甲", L"1"}, {L"乙", L""}});
}

TEST(ListViewModel, ClearedThenRefilled) {
  mfc::ListViewModel model;
  FillThreeByThree(model);
  model.Publish();
  model.Clear();
  EXPECT_EQ(model.RowCount(), 0);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.Text(0, 0), L"") << "a row that is gone has no text";
  model.InsertRow(0, L"x");
  model.InsertRow(1, L"");
  model.SetText(1, 2, L"长一些的文字");
  ExpectCells(model, {{L"x", L"", L""}, {L"", L"", L"长一些的文字"}});
}

// A wide character is a UTF-32 code unit here: one beyond the BMP is one character to the
// control and a surrogate pair to the view.
TEST(ListViewModel, CharactersBeyondTheBmp) {
  mfc::ListViewModel model;
  FillThreeByThree(model);
  const std::wstring text = L"\U00020000a\U0001F600\u6C5F";
  ASSERT_EQ(text.size(), 4u);
  model.SetText(0, 1, text);
  model.SetText(0, 2, L"\U00020001");
  model.SetText(0, 1, L"\U00020002b");  // shorter, in place
  model.Publish();
  EXPECT_EQ(model.Text(0, 1), L"\U00020002b");
  EXPECT_EQ(model.Text(0, 2), L"\U00020001");
  const QChar expected[] = {QChar(0xD840), QChar(0xDC02), QChar('b')};
  EXPECT_EQ(ViewText(model, 0, 1), QString(expected, 3));
  EXPECT_EQ(ViewText(model, 0, 2), QString(expected, 1) + QChar(0xDC01));
}

// The texts are kept as UTF-16. One that UTF-16 cannot give back (a surrogate or a value beyond
// U+10FFFF as a wide character) reaches the control as it was set, and the view as Qt converts it,
// which also drops a leading byte order mark: appended, written in place and in place of it.
TEST(ListViewModel, TextsUtf16CannotHoldReachBothSidesUnchanged) {
  const std::wstring texts[] = {L"\uFEFFab",
                                L"a\uFEFF",
                                {wchar_t(0xD800), wchar_t(0xDC00)},
                                {wchar_t(0xDC00), L'x'},
                                {L'\u56DB', wchar_t(0x110000)},
                                {wchar_t(-1)},
                                L"\U0001F600\uFEFF"};
  for (const std::wstring& text : texts) {
    SCOPED_TRACE(testing::Message() << "text of " << text.size() << " starting " << std::hex
                                    << static_cast<unsigned>(text[0]));
    mfc::ListViewModel model;
    FillThreeByThree(model);
    Rows expected = {{L"r0c0", L"r0c1", L"r0c2"}, {L"r1c0", L"r1c1", L"r1c2"}, {L"r2c0", L"r2c1", L"r2c2"}};
    ASSERT_TRUE(model.SetText(1, 1, text));
    expected[1][1] = text;
    ExpectCells(model, expected);
    ASSERT_TRUE(model.SetText(1, 1, L"z"));
    ASSERT_TRUE(model.SetText(0, 2, L"0123456789abcdef"));
    ASSERT_TRUE(model.SetText(0, 2, text));
    expected[1][1] = L"z";
    expected[0][2] = text;
    ExpectCells(model, expected);
    model.InsertRow(1, text);
    expected.insert(expected.begin() + 1, {text, L"", L""});
    ExpectCells(model, expected);
  }
}

// Random fills, inserts, overwrites (most texts moved, so the buffer is compacted many times)
// and clears, against vectors of strings.
TEST(ListViewModel, RandomEditsMatchPlainRows) {
  std::mt19937 random(20261219);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::wstring letters = L"ab四川\U00020000c";
  auto randomText = [&] {
    std::wstring text(static_cast<size_t>(below(40)), L' ');
    for (wchar_t& ch : text) ch = letters[static_cast<size_t>(below(static_cast<int>(letters.size())))];
    return text;
  };
  mfc::ListViewModel model;
  Rows expected;
  int columns = 0;
  for (int step = 0; step < 30000; ++step) {
    const int action = below(10000);
    const int rows = static_cast<int>(expected.size());
    if (action < 20 && columns < 8) {
      const int column = below(columns + 1);
      model.InsertColumn(column, QStringLiteral("列"));
      // The first column takes the rows' texts, as the control has them.
      if (columns > 0)
        for (auto& row : expected) row.insert(row.begin() + column, std::wstring());
      ++columns;
    } else if (action < 23) {
      model.Clear();
      expected.clear();
    } else if (action < 1500 || rows == 0) {
      // Half the rows are added as the control fills: at the end, the quick way first.
      const bool filling = action % 2 == 0;
      const int row = filling ? rows : below(rows + 1);
      const std::wstring text = randomText();
      const size_t length = filling ? model.AppendRow(text.c_str()) : mfc::ListViewModel::kNotSet;
      if (length == mfc::ListViewModel::kNotSet)
        ASSERT_EQ(model.InsertRow(row, text), row);
      else
        ASSERT_EQ(length, text.size());
      std::vector<std::wstring> cells(static_cast<size_t>(std::max(columns, 1)));
      cells[0] = text;
      expected.insert(expected.begin() + row, cells);
    } else if (columns > 0) {
      const int row = below(rows), column = below(columns);
      const std::wstring text = randomText();
      const size_t length =
          action % 2 == 0 ? model.SetNewCellText(row, column, text.c_str()) : mfc::ListViewModel::kNotSet;
      if (length == mfc::ListViewModel::kNotSet)
        ASSERT_TRUE(model.SetText(row, column, text));
      else
        ASSERT_EQ(length, text.size());
      expected[row][column] = text;
    }
    if (step % 997 == 0 && columns > 0) ExpectCells(model, expected);
  }
  if (columns > 0) ExpectCells(model, expected);
}

}  // namespace
