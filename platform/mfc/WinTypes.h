// Basic Windows types, constants and styles that the module's code is written against.
#pragma once
#include <cstddef>
#include <cstdint>

using BOOL = int;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using LPVOID = void*;
using TCHAR = wchar_t;
using WCHAR = wchar_t;
using LPCTSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPCSTR = const char*;
// An incomplete type that makes POSITION a pointer type of its own, not interchangeable with other
// handles.
struct POSITION__;
using POSITION = POSITION__*;

// A width and a height, in pixels.
struct CSize {
  // LONG is 32 bits wide as on Windows, whereas long has 64 bits on 64-bit Linux.
  LONG cx = 0;
  LONG cy = 0;
  constexpr CSize() = default;
  constexpr CSize(int initCX, int initCY) : cx(initCX), cy(initCY) {}
};
// Pastes the L prefix onto a literal, so _T("a") becomes L"a" and matches TCHAR; it does not work
// on a variable.
#define _T(x) L##x
#define PASCAL
#define AFXAPI
#define AFX_EXT_CLASS
#define afx_msg

// Defined in Module.cpp; elsewhere the handle is only passed around.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
// Defined in WindowImpl.h, which brings in Qt; code that includes only this header sees an opaque
// pointer.
struct HWND__;
using HWND = HWND__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;

struct HELPINFO {
  // Filled in by default, as Windows structures carry their own size.
  UINT cbSize = sizeof(HELPINFO);
  int iContextType = 0;
  int iCtrlId = 0;
};
using LPHELPINFO = HELPINFO*;

// Entry-point reasons.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
// The loader in Module.cpp passes only the two process reasons to DllMain.
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// Dialog results and message box types.
constexpr int IDOK = 1;
// Also what ModalWindow sends for Escape and the close button.
constexpr int IDCANCEL = 2;
constexpr int IDC_STATIC = -1;
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
// The icon is a number in the second hex digit, not a set of flags: 0x30 contains the bits of both
// 0x10 and 0x20, so mask with 0xF0 and compare. MB_YESNO | MB_ICONQUESTION gives 0x24.
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Messages.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;

// Notification codes.
constexpr UINT BN_CLICKED = 0;
constexpr UINT CBN_SELCHANGE = 1;
// Differs from EN_KILLFOCUS, so the code for losing the focus depends on the kind of control.
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT EN_KILLFOCUS = 0x0200;

// Window styles.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
// Includes the WS_BORDER bit, so a test for a caption must compare both bits.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CONTROL = 0x0400;

// Button styles.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
// Button types are values in the low four bits, not flags: BS_GROUPBOX (7) contains all bits of
// BS_AUTOCHECKBOX (3).
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_FLAT = 0x8000;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// Edit styles.
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

// Combo box styles and results.
constexpr DWORD CBS_DROPDOWN = 0x0002;
// Contains the CBS_DROPDOWN bit; compare the low two bits as a whole to tell the two apart.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr int CB_ERR = -1;

// Static styles.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_CENTERIMAGE = 0x0200;

// List-view styles and flags.
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
// Extended styles are numbered separately: LVS_EX_GRIDLINES equals LVS_REPORT, so they are kept in
// exStyle and not mixed into style.
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
constexpr int LVCFMT_LEFT = 0;
constexpr UINT LVNI_ALL = 0;
constexpr UINT LVNI_SELECTED = 2;
constexpr UINT LVIS_SELECTED = 2;
constexpr UINT LVIS_FOCUSED = 1;

// Font and layout hints passed through templates.
constexpr int FW_NORMAL = 400;
