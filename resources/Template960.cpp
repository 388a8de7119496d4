// Dialog template 960: the equation page.
#include "ModuleResources.h"

#include "resource.h"

namespace {
// No coefficient edit starts disabled here. DriverTest finds the x^4 edit disabled for a
// quadratic, so that state is set at run time.
constexpr DWORD kCoefEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// WS_GROUP on the first term text ends the control group that the quadratic radio button opens.
constexpr DWORD kTermText = WS_VISIBLE | WS_GROUP;
}  // namespace

// The radio buttons need WS_GROUP on the first one only: BS_AUTORADIOBUTTON clears the others of
// its group, and a WS_GROUP on the cubic button would let two be marked at once. The coefficients
// run from the highest power down, each followed by its term: the first edit ends at 21 + 40 = 61
// and "X^4 +" starts at 63.
const DialogTemplate g_Template960 = {
    IDD_QUARN_EQUATION, 342, 171, WS_CHILD | DS_SETFONT, L"宋体", 9,
    {
        {IDC_RADIO_QUADRATIC, ControlKind::Radio, L"二次根计算", 23, 24, 56, 10, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON},
        {IDC_RADIO_CUBIC, ControlKind::Radio, L"三次根计算", 133, 24, 56, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
        {IDC_RADIO_QUARTIC, ControlKind::Radio, L"四次根计算", 243, 24, 56, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
        {IDC_EDIT_COEF1, ControlKind::Edit, L"", 21, 60, 40, 14, kCoefEdit},
        {IDC_EDIT_COEF2, ControlKind::Edit, L"", 86, 59, 40, 14, kCoefEdit},
        {IDC_EDIT_COEF3, ControlKind::Edit, L"", 152, 59, 40, 14, kCoefEdit},
        {IDC_EDIT_COEF4, ControlKind::Edit, L"", 216, 60, 40, 14, kCoefEdit},
        {IDC_EDIT_COEF5, ControlKind::Edit, L"", 274, 60, 40, 14, kCoefEdit},
        {IDC_BTN_CALCULATE, ControlKind::Button, L"计  算", 285, 154, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {IDC_EDIT_RESULT, ControlKind::Edit, L"", 21, 98, 304, 47,
         WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {IDC_STATIC, ControlKind::Group, L"方程(输入系数)", 7, 46, 328, 38, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"X^4 +", 63, 63, 21, 8, kTermText},
        {IDC_STATIC, ControlKind::Static, L"X^3 +", 129, 63, 21, 8, kTermText},
        {IDC_STATIC, ControlKind::Static, L"X^2 +", 194, 63, 21, 8, kTermText},
        {IDC_STATIC, ControlKind::Static, L"X +", 259, 63, 13, 8, kTermText},
        {IDC_STATIC, ControlKind::Static, L"= 0", 317, 63, 13, 8, kTermText},
        {IDC_STATIC, ControlKind::Group, L"计算结果", 7, 87, 328, 63, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Group, L"计算类型", 7, 9, 328, 34, WS_VISIBLE},
    },
};
