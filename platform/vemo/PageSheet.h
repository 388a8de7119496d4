// A page of the frame on the calculation sheet, read from the page's own windows.
#pragma once
#include <mfc/WinTypes.h>

class CalcSheetDocument;

// Adds the page as the user sees it: a picture at twice the screen resolution, then its contents
// as text. Each group box is a heading over the controls inside it, group boxes from the top of
// the page down and left to right; the controls of a group read as rows, left to right, a label
// with the value beside it (to its right, or below a row of labels). Values are the texts of the
// edits and combo boxes, disabled ones (results) included, the chosen radio button, the checked
// check boxes, and a list as a table; push buttons, pictures and hidden controls are left
// out, but for a button standing between two values (a conversion's "="). A label "工程名称" with
// a text beside it gives the sheet its project.
void AddPageToSheet(CalcSheetDocument& sheet, HWND page);
