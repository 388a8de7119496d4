// Dialog template 1002: the seismic grade query page.
#include "ModuleResources.h"

#include "resource.h"

namespace {
// ES_AUTOHSCROLL lets a text longer than the field be typed. The place and result edits spell out
// their own styles to add ES_READONLY, so a change here does not reach them.
constexpr DWORD kTextEdit = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
// Used for combo boxes, despite the name. CBS_DROPDOWNLIST permits picking only, so the text of
// such a box is a list item or empty.
constexpr DWORD kListBox = WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// BS_AUTOCHECKBOX flips the mark on a click by itself; a click handler that toggled it again would
// undo the change.
constexpr DWORD kCheckBox = WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP;
// IDC_BTN_BOOK writes the same bits out instead of using this constant, so a style change has to
// be made in both places to keep the buttons alike.
constexpr DWORD kButton = WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP;
}  // namespace

// Tab follows the list order, not the screen: the four category boxes at y 73 and the place field
// with its button come last, after the query and book buttons. Labels and frames share IDC_STATIC,
// so code cannot address one of them by its id. The six option boxes stand 11 units apart, from y
// 95 to 150, in a frame that ends at 87 + 75 = 162; a seventh at 161 would cross its edge.
const DialogTemplate g_Template1002 = {
    IDD_TOOLS_QUAKEMAGNITUDE, 370, 223, WS_CHILD | DS_SETFONT, L"宋体", 9,
    {
        {IDC_EDIT_PROJECT, ControlKind::Edit, L"", 39, 9, 91, 12, kTextEdit},
        {IDC_COMBO_STRUCTTYPE, ControlKind::Combo, L"", 39, 42, 91, 74, kListBox},
        {IDC_COMBO_IMPORTANCE, ControlKind::Combo, L"", 195, 9, 49, 50, kListBox},
        {IDC_COMBO_SITE, ControlKind::Combo, L"", 195, 26, 49, 54, kListBox},
        {IDC_EDIT_HEIGHT, ControlKind::Edit, L"", 195, 42, 49, 12, kTextEdit},
        {IDC_COMBO_INTENSITY, ControlKind::Combo, L"", 318, 9, 49, 57, kListBox},
        {IDC_COMBO_ACCELERATION, ControlKind::Combo, L"", 318, 26, 49, 45, kListBox},
        {IDC_COMBO_GROUP, ControlKind::Combo, L"", 318, 42, 49, 54, kListBox},
        {IDC_CHECK_SMALL_CLASSB, ControlKind::Check, L"较小的乙类建筑", 10, 95, 72, 10, kCheckBox},
        {IDC_CHECK_IRREGULAR, ControlKind::Check, L"平面和竖向均不规则的结构", 10, 106, 112, 10, kCheckBox},
        {IDC_CHECK_LARGE_SPAN, ControlKind::Check, L"剧场、体育馆等大型跨度建筑", 10, 117, 120, 10, kCheckBox},
        {IDC_CHECK_FRAME_MOMENT, ControlKind::Check,
         L"在基本振型地震作用下，框架部分承受的地震倾覆力矩大于结构总地震倾覆力矩的50%", 10, 128, 320, 10, kCheckBox},
        {IDC_CHECK_PODIUM, ControlKind::Check, L"裙房和主楼相连", 10, 139, 72, 10, kCheckBox},
        {IDC_CHECK_BASEMENT, ControlKind::Check, L"地下室顶板作为上部结构的嵌固部位", 10, 150, 152, 10, kCheckBox},
        {IDC_EDIT_QUAKE_RESULT, ControlKind::Edit, L"", 6, 174, 299, 40,
         WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
        {IDC_BTN_QUERY, ControlKind::Button, L"查询", 317, 198, 50, 14, kButton},
        {IDC_BTN_BOOK, ControlKind::Button, L"计算书", 317, 180, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
        {IDC_STATIC, ControlKind::Group, L"", 251, 0, 119, 61, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Group, L"", 0, 0, 135, 61, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Group, L"", 139, 0, 110, 61, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Group, L"", 0, 87, 370, 75, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Group, L"查询结果", 0, 164, 310, 55, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Group, L"查询类别", 0, 62, 370, 26, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"工程名称", 4, 13, 34, 8, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"所在地点", 4, 29, 33, 8, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"结构类别", 4, 45, 33, 8, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"建筑重要性", 143, 13, 41, 8, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"建筑场地类别", 143, 29, 49, 8, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"房屋高度(m)", 143, 45, 45, 8, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"抗震设防烈度", 258, 13, 49, 8, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"抗震设防加速度", 258, 29, 57, 8, WS_VISIBLE},
        {IDC_STATIC, ControlKind::Static, L"抗震设防分组", 258, 45, 49, 8, WS_VISIBLE},
        {IDC_CHECK_GRADE, ControlKind::Check, L"抗震等级", 11, 73, 48, 10, kCheckBox},
        {IDC_CHECK_SEISMIC, ControlKind::Check, L"抗震措施", 226, 73, 48, 10, kCheckBox},
        {IDC_CHECK_CONSTRUCTION, ControlKind::Check, L"抗震构造措施", 296, 73, 64, 10, kCheckBox},
        {IDC_CHECK_MAXHEIGHT, ControlKind::Check, L"结构类型房屋适用的最大高度", 79, 73, 120, 10, kCheckBox},
        {IDC_EDIT_PLACE, ControlKind::Edit, L"", 39, 26, 66, 12,
         WS_VISIBLE | ES_READONLY | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
        {IDC_BTN_SELECT_PLACE, ControlKind::Button, L"选择", 110, 24, 20, 14, kButton | BS_FLAT},
    },
};
