// Dialog template 1001: the fortification intensity query page.
#include "ModuleResources.h"

#include "resource.h"

namespace {
// CBS_DROPDOWN leaves the text part of the box editable, so code that reads these boxes can meet
// typed text that is no list item.
constexpr DWORD kDivisionBox = WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
}  // namespace

// The select button is the one control without WS_VISIBLE, so the template alone leaves it hidden.
// The province box adds CBS_AUTOHSCROLL, which lets typed text run on past the width of the box.
const DialogTemplate g_Template1001 = {
    IDD_TOOLS_QUAKEFORTIFY, 372, 236, WS_CHILD | WS_BORDER | DS_SETFONT, L"宋体", 9,
    {
        {IDC_STATIC, ControlKind::Group, L"查询所在地点", 7, 5, 360, 77, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"省、自治区:", 15, 25, 45, 8, WS_VISIBLE},
        {IDC_COMBO_PROVINCE, ControlKind::Combo, L"", 15, 41, 90, 73, kDivisionBox | CBS_AUTOHSCROLL},
        {IDC_STATIC, ControlKind::Static, L"直辖市、市、县:", 122, 25, 61, 8, WS_VISIBLE},
        {IDC_COMBO_CITY, ControlKind::Combo, L"", 122, 41, 94, 72, kDivisionBox},
        {IDC_STATIC, ControlKind::Static, L"市辖区:", 235, 25, 29, 8, WS_VISIBLE},
        {IDC_COMBO_DISTRICT, ControlKind::Combo, L"", 235, 40, 125, 54, kDivisionBox},
        {IDC_STATIC, ControlKind::Group, L"查询结果列表", 7, 92, 360, 114, WS_VISIBLE},
        {IDC_LIST_RESULT, ControlKind::List, L"", 12, 103, 350, 95,
         WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
        {IDC_BTN_SELECT, ControlKind::Button, L"选择", 316, 211, 50, 14, WS_TABSTOP | BS_PUSHBUTTON},
    },
};
