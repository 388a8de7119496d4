// The module's dialog templates against the layouts their pages are written for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "resources/ModuleResources.h"

namespace {

// Returns a pointer to the module's own template, or nullptr when no template has this id.
const DialogTemplate* FindTemplate(UINT id)
{
  for (const DialogTemplate* dialog : AfxModuleResources()->dialogs)
    if (dialog->id == id) return dialog;
  return nullptr;
}

// The first match wins. Many controls share the id -1, so this finds a particular control only by
// an id that is unique in its dialog; the others have to be reached by their position.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id)
{
  for (const ControlTemplate& control : dialog.controls)
    if (control.id == id) return &control;
  return nullptr;
}

TEST(ResourceTable, ListsTheFiveTemplatesAndBitmap836)
{
  const AFX_RESOURCE_TABLE* table = AfxModuleResources();
  std::vector<UINT> ids;
  for (const DialogTemplate* dialog : table->dialogs) ids.push_back(dialog->id);
  // Sorting makes the comparison independent of the order in which the table lists its templates,
  // while a missing, extra or repeated id still fails.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<UINT>{960, 962, 1001, 1002, 1681}));
  ASSERT_EQ(table->bitmaps.size(), 1u);
  EXPECT_EQ(table->bitmaps[0].id, 836u);
  // This compares addresses, not bytes: the table has to refer to g_Bitmap836 itself, and a copy
  // with the same contents would fail.
  EXPECT_EQ(table->bitmaps[0].data, g_Bitmap836);
  EXPECT_EQ(table->bitmaps[0].size, g_Bitmap836Size);
}

// What one whole template must look like. The id -1 may repeat in controlIds, so such a control is
// told apart only by its place in the list.
struct TemplateLayout {
  UINT id;
  int cx, cy;
  DWORD extraStyle;  // besides child window
  std::vector<int> controlIds;  // in template order
};

// Both tests that loop over this table cover just the templates listed here, so a new template
// needs a row. Positions count from 0: template 960 has 18 controls, and its last, at 17, is the
// group box that kControls checks as {960, 17}. Inserting a control shifts the later indexes there
// too.
const TemplateLayout kLayouts[] = {
    {960, 342, 171, 0, {592, 593, 594, 432, 433, 434, 435, 436, 224, 462, -1, -1, -1, -1, -1, -1, -1, -1}},
    {1681, 306, 135, 0, {-1, -1, 559, -1, 564, -1, -1, 560, -1, 565, -1, -1, 558, -1, 563, 224, 680}},
    {962, 269, 201, 0, {671, 501, 334, 217, 428, 306, 659, 408, 1021, 218, 426, 304,
                        681, 556, 361, 219, 429, 307, 661, 425, 302, 220, 427, 305}},
    {1001, 372, 236, WS_BORDER, {-1, -1, 617, -1, 254, -1, 204, -1, 654, 655}},
    {1002, 370, 223, 0, {616, 727, 657, 599, 602, 603, 201, 733, 240, 241, 242, 243, 244, 245, 653, 621, 239,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 248, 250, 252, 249, 203, 656}},
};

TEST(DialogTemplates, HaveTheirSizeFontStyleAndControlsInTemplateOrder)
{
  for (const TemplateLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.id);
    const DialogTemplate* dialog = FindTemplate(layout.id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cx, layout.cx);
    EXPECT_EQ(dialog->cy, layout.cy);
    // Wrapping the name in a wstring compares its characters; two plain pointers would be compared
    // by address.
    EXPECT_EQ(std::wstring(dialog->fontName), L"宋体");
    EXPECT_EQ(dialog->pointSize, 9);
    // Only the masked bits are compared, so other dialog styles may change freely. In Win32,
    // WS_CAPTION is WS_BORDER together with WS_DLGFRAME. Template 1001 must therefore show the
    // border bit alone, and a caption would fail it through the extra bit.
    EXPECT_EQ(dialog->style & (WS_CHILD | WS_CAPTION | WS_BORDER), WS_CHILD | layout.extraStyle);
    std::vector<int> ids;
    for (const ControlTemplate& control : dialog->controls) ids.push_back(control.id);
    // Comparing whole vectors checks the number of controls and their order as well as the ids.
    EXPECT_EQ(ids, layout.controlIds);
  }
}

// Controls are visible unless created hidden; no combo box sorts its list.
TEST(DialogTemplates, OnlyTheTwoSelectAndBookButtonsStartHidden)
{
  for (const TemplateLayout& layout : kLayouts) {
    for (const ControlTemplate& control : FindTemplate(layout.id)->controls) {
      SCOPED_TRACE(testing::Message() << layout.id << "/" << control.id);
      // The dialog id is part of the match because control ids are unique only within a template:
      // 224, for example, occurs in both 960 and 1681.
      const bool hidden = (layout.id == 1001 && control.id == 655) || (layout.id == 1002 && control.id == 239);
      // The comparison works both ways: a listed button that starts visible fails, and so does any
      // other control that starts hidden.
      EXPECT_EQ((control.style & WS_VISIBLE) == 0, hidden);
      // The low style bits mean something different for each control class. In Win32 the bit of
      // CBS_SORT is ES_NOHIDESEL in an edit control, so the test makes sense for combo boxes only.
      if (control.kind == ControlKind::Combo) {
        EXPECT_EQ(control.style & CBS_SORT, 0u);
      }
    }
  }
}

// One control checked in full. It is found by index rather than id because many labels and group
// boxes share the id -1; the id is then checked as well. The style must be the complete value, not
// just the bits of interest.
struct ControlCase {
  UINT dialog;
  int index;  // position in template order
  int id;
  ControlKind kind;
  const wchar_t* text;
  int x, y, cx, cy;
  DWORD style;
};

// A sample of controls from each of the five templates, not a full list. No row has WS_CHILD, so
// the templates must store control styles without it. Buttons 655 and 239 lack WS_VISIBLE, in line
// with the test of hidden controls above. As in Win32 templates, a combo box's height includes its
// dropped list, hence 93 for combo 307 beside 14 for an edit field.
const ControlCase kControls[] = {
    {960, 0, 592, ControlKind::Radio, L"二次根计算", 23, 24, 56, 10, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON},
    {960, 4, 433, ControlKind::Edit, L"", 86, 59, 40, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {960, 8, 224, ControlKind::Button, L"计  算", 285, 154, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {960, 9, 462, ControlKind::Edit, L"", 21, 98, 304, 47,
     WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {960, 10, -1, ControlKind::Group, L"方程(输入系数)", 7, 46, 328, 38, WS_VISIBLE},
    {960, 14, -1, ControlKind::Static, L"X +", 259, 63, 13, 8, WS_VISIBLE | WS_GROUP},
    {960, 17, -1, ControlKind::Group, L"计算类型", 7, 9, 328, 34, WS_VISIBLE},
    {1681, 1, -1, ControlKind::Static, L"X1=", 156, 19, 13, 8, WS_VISIBLE},
    {1681, 9, 565, ControlKind::Edit, L"", 248, 51, 49, 14, WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
    {1681, 10, -1, ControlKind::Group, L"插入点", 150, 78, 152, 28, WS_VISIBLE},
    {1681, 14, 563, ControlKind::Edit, L"", 246, 88, 49, 14,
     WS_VISIBLE | WS_DISABLED | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
    {1681, 15, 224, ControlKind::Button, L"计算(&O)", 252, 114, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {1681, 16, 680, ControlKind::Picture, L"", 5, 4, 140, 120, WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE},
    {962, 0, 671, ControlKind::Group, L"长度单位换算", 5, 6, 258, 42, WS_VISIBLE},
    {962, 3, 217, ControlKind::Button, L"=", 115, 23, 21, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {962, 17, 307, ControlKind::Combo, L"", 209, 120, 48, 93, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {962, 18, 661, ControlKind::Group, L"容积单位换算", 5, 151, 258, 42, WS_VISIBLE},
    {962, 22, 427, ControlKind::Edit, L"", 141, 167, 64, 14,
     WS_VISIBLE | WS_DISABLED | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
    {1001, 2, 617, ControlKind::Combo, L"", 15, 41, 90, 73,
     WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP},
    {1001, 3, -1, ControlKind::Static, L"直辖市、市、县:", 122, 25, 61, 8, WS_VISIBLE},
    {1001, 6, 204, ControlKind::Combo, L"", 235, 40, 125, 54, WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {1001, 8, 654, ControlKind::List, L"", 12, 103, 350, 95,
     WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {1001, 9, 655, ControlKind::Button, L"选择", 316, 211, 50, 14, WS_TABSTOP | BS_PUSHBUTTON},
    {1002, 1, 727, ControlKind::Combo, L"", 39, 42, 91, 74, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {1002, 11, 243, ControlKind::Check, L"在基本振型地震作用下，框架部分承受的地震倾覆力矩大于结构总地震倾覆力矩的50%",
     10, 128, 320, 10, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP},
    {1002, 13, 245, ControlKind::Check, L"地下室顶板作为上部结构的嵌固部位", 10, 150, 152, 10,
     WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP},
    {1002, 14, 653, ControlKind::Edit, L"", 6, 174, 299, 40,
     WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {1002, 16, 239, ControlKind::Button, L"计算书", 317, 180, 50, 14, WS_TABSTOP | BS_PUSHBUTTON},
    {1002, 17, -1, ControlKind::Group, L"", 251, 0, 119, 61, WS_VISIBLE},
    {1002, 21, -1, ControlKind::Group, L"查询结果", 0, 164, 310, 55, WS_VISIBLE},
    {1002, 28, -1, ControlKind::Static, L"房屋高度(m)", 143, 45, 45, 8, WS_VISIBLE},
    {1002, 35, 249, ControlKind::Check, L"结构类型房屋适用的最大高度", 79, 73, 120, 10,
     WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP},
    {1002, 36, 203, ControlKind::Edit, L"", 39, 26, 66, 12,
     WS_VISIBLE | ES_READONLY | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
    {1002, 37, 656, ControlKind::Button, L"选择", 110, 24, 20, 14, WS_VISIBLE | BS_FLAT | BS_PUSHBUTTON | WS_TABSTOP},
};

TEST(DialogTemplates, ControlsHaveTheirKindTextRectangleAndStyle)
{
  for (const ControlCase& expected : kControls) {
    SCOPED_TRACE(testing::Message() << expected.dialog << " #" << expected.index);
    const DialogTemplate* dialog = FindTemplate(expected.dialog);
    ASSERT_NE(dialog, nullptr);
    // The bound is checked before indexing, and fatally, since a shorter template would make the
    // next line read past the end. The cast turns a negative index into a huge value, which fails
    // here too.
    ASSERT_LT(static_cast<size_t>(expected.index), dialog->controls.size());
    const ControlTemplate& control = dialog->controls[expected.index];
    EXPECT_EQ(control.id, expected.id);
    EXPECT_EQ(control.kind, expected.kind);
    // The text must match exactly, including the two spaces in the caption of button 224 in
    // template 960 and the & that marks a shortcut key.
    EXPECT_EQ(std::wstring(control.text), expected.text);
    // The four numbers are compared as one array, so a failure prints the whole rectangle.
    EXPECT_EQ((std::array{control.x, control.y, control.cx, control.cy}),
              (std::array{expected.x, expected.y, expected.cx, expected.cy}));
    EXPECT_EQ(control.style, expected.style);
  }
}

// The six option boxes of the grade page stand one under the other, 11 units apart.
TEST(DialogTemplates, GradeOptionBoxesStepDownByEleven)
{
  const DialogTemplate* dialog = FindTemplate(1002);
  ASSERT_NE(dialog, nullptr);
  // Indexed by id - 240, so the order follows the ids from 240 to 245.
  const int widths[] = {72, 112, 120, 320, 72, 152};  // 320: room for the code's wording of option 243
  for (int id = 240; id <= 245; ++id) {
    const ControlTemplate* box = FindControl(*dialog, id);
    ASSERT_NE(box, nullptr) << id;
    // Box 243 has offset 3: y is 95 + 11 * 3 = 128 and the width is widths[3] = 320, the same
    // rectangle as its row in kControls. Box 245 gives y 150 and width 152, again as there. Moving
    // these boxes means changing both places. With a height of 10, a step of 11 leaves one unit
    // between boxes.
    EXPECT_EQ((std::array{box->x, box->y, box->cx, box->cy}), (std::array{10, 95 + 11 * (id - 240), widths[id - 240], 10}))
        << id;
  }
}

}  // namespace
