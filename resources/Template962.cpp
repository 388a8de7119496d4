// Dialog template 962: the unit conversion page, one row per family (length, area, volume,
// capacity), each row in the order group box, value, unit from, "=", result, unit to.
#include "ModuleResources.h"

#include "resource.h"

namespace {
// The base of kResultEdit too, so a style added here also reaches the result fields.
constexpr DWORD kValueEdit = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
// WS_DISABLED keeps the user from typing a result; the text can only be set by code.
constexpr DWORD kResultEdit = kValueEdit | WS_DISABLED;
// Units can be picked but not typed, so a conversion never meets a unit name outside the list.
constexpr DWORD kUnitBox = WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kConvertButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
}  // namespace

// The rows share their columns, at x 11, 63, 115, 141 and 209, but not an even vertical step: the
// frames start at y 6, 54, 102 and 151, and the value edits lie 17, 16, 18 and 16 units below
// them, so a row's positions cannot be computed from the row above. The combo heights include the
// dropped list, which is why the first box, 80 high at y 23, reaches to 103 and over the rows
// below. The frames have ids of their own, unlike the IDC_STATIC frames of the other pages.
const DialogTemplate g_Template962 = {
    IDD_QUARN_UNITCONVER, 269, 201, WS_CHILD | DS_SETFONT, L"宋体", 9,
    {
        {IDC_GROUP_LONG, ControlKind::Group, L"长度单位换算", 5, 6, 258, 42, WS_VISIBLE},
        {IDC_EDIT_LONG, ControlKind::Edit, L"", 11, 23, 48, 12, kValueEdit},
        {IDC_COMBO_LONG1, ControlKind::Combo, L"", 63, 23, 48, 80, kUnitBox},
        {IDC_BTN_LONG, ControlKind::Button, L"=", 115, 23, 21, 14, kConvertButton},
        {IDC_EDIT_LONG_RESULT, ControlKind::Edit, L"", 141, 23, 64, 14, kResultEdit},
        {IDC_COMBO_LONG2, ControlKind::Combo, L"", 209, 23, 48, 68, kUnitBox},

        {IDC_GROUP_AREA, ControlKind::Group, L"面积单位换算", 5, 54, 258, 42, WS_VISIBLE},
        {IDC_EDIT_AREA, ControlKind::Edit, L"", 11, 70, 48, 12, kValueEdit},
        {IDC_COMBO_AREA1, ControlKind::Combo, L"", 63, 70, 48, 77, kUnitBox},
        {IDC_BTN_AREA, ControlKind::Button, L"=", 115, 70, 21, 14, kConvertButton},
        {IDC_EDIT_AREA_RESULT, ControlKind::Edit, L"", 141, 70, 64, 14, kResultEdit},
        {IDC_COMBO_AREA2, ControlKind::Combo, L"", 209, 70, 48, 70, kUnitBox},

        {IDC_GROUP_VOLUME, ControlKind::Group, L"体积单位换算", 5, 102, 258, 42, WS_VISIBLE},
        {IDC_EDIT_VOLUME, ControlKind::Edit, L"", 11, 120, 48, 12, kValueEdit},
        {IDC_COMBO_VOLUME1, ControlKind::Combo, L"", 63, 120, 48, 74, kUnitBox},
        {IDC_BTN_VOLUME, ControlKind::Button, L"=", 115, 120, 21, 14, kConvertButton},
        {IDC_EDIT_VOLUME_RESULT, ControlKind::Edit, L"", 141, 120, 64, 14, kResultEdit},
        {IDC_COMBO_VOLUME2, ControlKind::Combo, L"", 209, 120, 48, 93, kUnitBox},

        {IDC_GROUP_CUBAGE, ControlKind::Group, L"容积单位换算", 5, 151, 258, 42, WS_VISIBLE},
        {IDC_EDIT_CUBAGE, ControlKind::Edit, L"", 11, 167, 48, 12, kValueEdit},
        {IDC_COMBO_CUBAGE1, ControlKind::Combo, L"", 63, 167, 48, 73, kUnitBox},
        {IDC_BTN_CUBAGE, ControlKind::Button, L"=", 115, 167, 21, 14, kConvertButton},
        {IDC_EDIT_CUBAGE_RESULT, ControlKind::Edit, L"", 141, 167, 64, 14, kResultEdit},
        {IDC_COMBO_CUBAGE2, ControlKind::Combo, L"", 209, 167, 48, 84, kUnitBox},
    },
};
