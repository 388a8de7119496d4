// The viewer of a calculation sheet: its printed pages one under the other, with
// "保存为 PDF", "保存为 Word 兼容文档" and "关闭".
#pragma once

class CalcSheetDocument;
class QWidget;

// Modal; a file that cannot be written is reported in a message box.
void ShowSheetViewer(const CalcSheetDocument& sheet, QWidget* parent);
