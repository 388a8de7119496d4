/*
 * Builds the section browser's dialog template in code: ids, kinds, captions, positions in dialog
 * units and styles of its controls. The form's five dimension fields are computed from a column
 * number, while the other controls are written out with their coordinates. The template is made on
 * the first request and then shared by reference. The browser reads the same entries again when it
 * sets up resizing, so a position or kind changed here can also change how that control moves or
 * grows.
 */
#include "Lum3CalResources.h"

#include <mfc/WinTypes.h>

#include "SectionBrowserResource.h"

namespace {

// Every control starts visible, even those that share a place; the browser hides the ones the
// chosen shape does not need.
constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kVisible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = kVisible | WS_TABSTOP | BS_PUSHBUTTON;

// One dimension field: its label (the symbol) and its edit, in column `column` of the form.
void AddDimensionField(std::vector<ControlTemplate>& controls, int labelId, int editId, int column) {
  // Columns are 80 units apart: column 4 starts at 13 + 320 = 333 and its edit ends at 351 + 54 =
  // 405, inside the group box that ends at 473.
  const int x = 13 + 80 * column;
  // Label and edit are both centred on y = 192: 188 plus half of 8, and 186 plus half of 12.
  controls.push_back({labelId, ControlKind::Static, L"", x, 188, 16, 8, kVisible | SS_LEFT});
  controls.push_back({editId, ControlKind::Edit, L"", x + 18, 186, 54, 12, kEdit});
}

DialogTemplate MakeBrowserTemplate() {
  std::vector<ControlTemplate> controls = {
      {IDC_SECTION_SERIES, ControlKind::Combo, L"", 35, 15, 80, 160, kVisible | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
      {IDC_SECTION_FIND, ControlKind::Edit, L"", 165, 15, 90, 12, kEdit},
      {IDC_SECTION_FIND_GO, ControlKind::Button, L"查找", 260, 14, 40, 14, kButton},
      {IDC_SECTION_LIST, ControlKind::List, L"", 13, 33, 454, 115,
       kVisible | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
      {IDC_SECTION_SHAPE, ControlKind::Combo, L"", 52, 167, 80, 120, kVisible | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
      {IDC_SECTION_NAME, ControlKind::Edit, L"", 164, 167, 130, 12, kEdit},
  };
  AddDimensionField(controls, IDC_SECTION_DIM1_LABEL, IDC_SECTION_DIM1, 0);
  AddDimensionField(controls, IDC_SECTION_DIM2_LABEL, IDC_SECTION_DIM2, 1);
  AddDimensionField(controls, IDC_SECTION_DIM3_LABEL, IDC_SECTION_DIM3, 2);
  AddDimensionField(controls, IDC_SECTION_DIM4_LABEL, IDC_SECTION_DIM4, 3);
  AddDimensionField(controls, IDC_SECTION_DIM5_LABEL, IDC_SECTION_DIM5, 4);
  // The polygon's label and field lie over the row of dimension fields, so only one of the two
  // sets can be shown at a time.
  const std::vector<ControlTemplate> rest = {
      {IDC_SECTION_POLYGON_LABEL, ControlKind::Static, L"角点坐标 x,y（先外轮廓；每个孔洞另起一行或以“;”分隔）", 13, 188,
       300, 8, kVisible | SS_LEFT},
      {IDC_SECTION_POLYGON, ControlKind::Edit, L"", 13, 198, 454, 26,
       kVisible | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL},
      {IDC_SECTION_ADD, ControlKind::Button, L"添加", 413, 166, 54, 14, kButton},
      {IDC_SECTION_RESULT, ControlKind::Edit, L"", 13, 238, 454, 96,
       kVisible | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY},
      {IDC_SECTION_VIEW, ControlKind::Button, L"查看", 113, 340, 54, 14, kButton},
      {IDC_SECTION_DELETE, ControlKind::Button, L"删除", 173, 340, 54, 14, kButton},
      {IDC_SECTION_SHEET, ControlKind::Button, L"计算书", 233, 340, 54, 14, kButton},
      {IDC_SECTION_HELP, ControlKind::Button, L"帮助", 293, 340, 54, 14, kButton},
      {IDC_SECTION_SELECT, ControlKind::Button, L"选择", 353, 340, 54, 14, kButton},
      {IDC_SECTION_CLOSE, ControlKind::Button, L"关闭", 413, 340, 54, 14, kButton},
      {IDC_STATIC, ControlKind::Group, L"截面（型钢表与自定义截面）", 7, 4, 466, 148, kVisible | BS_GROUPBOX},
      {IDC_STATIC, ControlKind::Static, L"类别", 13, 17, 20, 8, kVisible | SS_LEFT},
      {IDC_STATIC, ControlKind::Static, L"名称开头", 125, 17, 36, 8, kVisible | SS_LEFT},
      {IDC_STATIC, ControlKind::Group, L"新建截面（尺寸单位：mm；圆角半径 r 可空）", 7, 156, 466, 74, kVisible | BS_GROUPBOX},
      {IDC_STATIC, ControlKind::Static, L"截面形状", 13, 169, 36, 8, kVisible | SS_LEFT},
      {IDC_STATIC, ControlKind::Static, L"名称", 142, 169, 20, 8, kVisible | SS_LEFT},
  };
  controls.insert(controls.end(), rest.begin(), rest.end());
  return {IDD_SECTION_BROWSER, 480, 362, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
          L"宋体", 9, std::move(controls)};
}

}  // namespace

const DialogTemplate& SectionBrowserTemplate() {
  // A static local, so the address handed to the dialog stays valid until the program ends.
  static const DialogTemplate browser = MakeBrowserTemplate();
  return browser;
}
