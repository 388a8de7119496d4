// Dialog template 1681: the interpolation page.
#include "ModuleResources.h"

#include "resource.h"

namespace {
// Y, the computed coordinate, adds WS_DISABLED to this, so it takes neither focus nor typing
// although WS_TABSTOP is set.
constexpr DWORD kPointEdit = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
}  // namespace

// SS_CENTERIMAGE centres the bitmap without stretching it, so bitmap and control have to agree in
// size: with dialog base units of 6 by 12 pixels, 140 x 120 units give 140 * 6 / 4 = 210 by 120 *
// 12 / 8 = 180 pixels, the size make_bitmap836 draws. DriverTest counts these 17 controls and
// compares the rectangle of the X edit, so adding or moving controls can mean changing it too.
const DialogTemplate g_Template1681 = {
    IDD_QUARN_INTERPLT, 306, 135, WS_CHILD | DS_SETFONT, L"宋体", 9,
    {
        {IDC_STATIC, ControlKind::Group, L"第一点", 150, 7, 152, 28, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"X1=", 156, 19, 13, 8, WS_VISIBLE},
        {IDC_EDIT_X1, ControlKind::Edit, L"", 176, 16, 42, 14, kPointEdit},
        {IDC_STATIC, ControlKind::Static, L"Y1=", 232, 20, 13, 8, WS_VISIBLE},
        {IDC_EDIT_Y1, ControlKind::Edit, L"", 249, 17, 49, 14, kPointEdit},
        {IDC_STATIC, ControlKind::Group, L"第二点", 150, 40, 152, 28, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"X2=", 156, 53, 13, 8, WS_VISIBLE},
        {IDC_EDIT_X2, ControlKind::Edit, L"", 176, 51, 43, 14, kPointEdit},
        {IDC_STATIC, ControlKind::Static, L"Y2=", 232, 53, 13, 8, WS_VISIBLE},
        {IDC_EDIT_Y2, ControlKind::Edit, L"", 248, 51, 49, 14, kPointEdit},
        {IDC_STATIC, ControlKind::Group, L"插入点", 150, 78, 152, 28, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"X=", 156, 91, 9, 8, WS_VISIBLE},
        {IDC_EDIT_X, ControlKind::Edit, L"", 174, 88, 42, 14, kPointEdit},
        {IDC_STATIC, ControlKind::Static, L"Y=", 232, 91, 9, 8, WS_VISIBLE},
        {IDC_EDIT_Y, ControlKind::Edit, L"", 246, 88, 49, 14, kPointEdit | WS_DISABLED},
        {IDC_BTN_CALCULATE, ControlKind::Button, L"计算(&O)", 252, 114, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {IDC_PICTURE_LINE, ControlKind::Picture, L"", 5, 4, 140, 120, WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE},
    },
};
