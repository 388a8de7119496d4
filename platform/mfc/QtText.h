// Texts between the layer's wide strings and Qt widgets.
#pragma once
#include <QString>
#include <string>

#include "WinTypes.h"

namespace mfc {

inline QString ToQt(const std::wstring& text) { return QString::fromStdWString(text); }
inline std::wstring FromQt(const QString& text) { return text.toStdWString(); }

// The window text as Windows gives it: a multi-line edit's lines end in "\r\n", a drop-down
// list's text is its selected item, a combo box with an edit field gives its edit text.
std::wstring WidgetText(HWND h);
void SetWidgetText(HWND h, const std::wstring& text);

}  // namespace mfc
