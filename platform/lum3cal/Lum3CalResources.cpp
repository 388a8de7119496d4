#include "Lum3CalResources.h"

#include <mfc/WinTypes.h>

#include "SectionBrowserResource.h"

namespace {

constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kVisible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = kVisible | WS_TABSTOP | BS_PUSHBUTTON;

// One dimension field: its label (the symbol) and its edit, in column `column` of the form.
void AddDimensionField(std::vector<ControlTemplate>& controls, int labelId, int editId, int column) {
  const int x = 13 + 66 * column;
  controls.push_back({labelId, ControlKind::Static, L"", x, 166, 16, 8, kVisible | SS_LEFT});
  controls.push_back({editId, ControlKind::Edit, L"", x + 18, 164, 44, 12, kEdit});
}

DialogTemplate MakeBrowserTemplate() {
  std::vector<ControlTemplate> controls = {
      {IDC_SECTION_LIST, ControlKind::List, L"", 13, 16, 394, 106,
       kVisible | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
      {IDC_SECTION_SHAPE, ControlKind::Combo, L"", 52, 145, 80, 80, kVisible | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
      {IDC_SECTION_NAME, ControlKind::Edit, L"", 164, 145, 110, 12, kEdit},
  };
  AddDimensionField(controls, IDC_SECTION_DIM1_LABEL, IDC_SECTION_DIM1, 0);
  AddDimensionField(controls, IDC_SECTION_DIM2_LABEL, IDC_SECTION_DIM2, 1);
  AddDimensionField(controls, IDC_SECTION_DIM3_LABEL, IDC_SECTION_DIM3, 2);
  AddDimensionField(controls, IDC_SECTION_DIM4_LABEL, IDC_SECTION_DIM4, 3);
  const std::vector<ControlTemplate> rest = {
      {IDC_SECTION_ADD, ControlKind::Button, L"添加", 353, 144, 54, 14, kButton},
      {IDC_SECTION_RESULT, ControlKind::Edit, L"", 13, 182, 394, 64,
       kVisible | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY},
      {IDC_SECTION_DELETE, ControlKind::Button, L"删除", 233, 258, 54, 14, kButton},
      {IDC_SECTION_SELECT, ControlKind::Button, L"选择", 293, 258, 54, 14, kButton},
      {IDC_SECTION_CLOSE, ControlKind::Button, L"关闭", 353, 258, 54, 14, kButton},
      {IDC_STATIC, ControlKind::Group, L"截面库", 7, 4, 406, 124, kVisible | BS_GROUPBOX},
      {IDC_STATIC, ControlKind::Group, L"新建截面（尺寸单位：mm）", 7, 132, 406, 120, kVisible | BS_GROUPBOX},
      {IDC_STATIC, ControlKind::Static, L"截面形状", 13, 147, 36, 8, kVisible | SS_LEFT},
      {IDC_STATIC, ControlKind::Static, L"名称", 142, 147, 20, 8, kVisible | SS_LEFT},
  };
  controls.insert(controls.end(), rest.begin(), rest.end());
  return {IDD_SECTION_BROWSER, 420, 278, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
          L"宋体", 9, std::move(controls)};
}

}  // namespace

const DialogTemplate& SectionBrowserTemplate() {
  static const DialogTemplate browser = MakeBrowserTemplate();
  return browser;
}
