// The calculation sheet: the current command's record as a readable page in Chinese, shown in
// a preview window that saves it as PDF.
#pragma once
#include <string>

#include <mfc/CString.h>

#include "CVemoMainInfo.h"

class QWidget;

// The sheet as HTML for a QTextDocument: the tool's title, today's date and the record's texts
// as they were handed over.
CString CalcSheetHtml(const CString& title, const CurCmdRecord& record);
// Writes the sheet as a PDF file; FALSE with error when the file cannot be written.
BOOL WriteCalcSheetPdf(const CString& path, const CString& title, const CurCmdRecord& record, std::string& error);
// The record as one JSON object {"book": {"title", "type", "number", "dim", "load", "result", "print"}}.
std::string CalcSheetJson(const CString& title, const CurCmdRecord& record);
// Shows the sheet in a modal preview window with "保存为PDF". Under the headless driver the
// sheet is printed as CalcSheetJson instead.
void ShowCalcSheet(const CString& title, const CurCmdRecord& record, QWidget* parent);
