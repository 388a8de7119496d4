// The sheet of one section: its drawing to scale with the overall dimensions, the inputs and
// every property with its unit, in a preview window that saves it as PDF.
#pragma once
#include <string>

#include "SectionReport.h"

class QImage;
class QWidget;

// The section drawn to scale, the overall width and height dimensioned and the plates'
// thicknesses labelled, in mm.
QImage SectionDrawing(const SectionInput& input);
// The sheet as HTML for a QTextDocument; the drawing is the image resource "section.png".
std::wstring SectionSheetHtml(const SectionReport& report);
// Writes the sheet as a PDF file; false with error when the file cannot be written.
bool WriteSectionSheetPdf(const std::wstring& path, const SectionReport& report, std::string& error);
// {"book": {"title", "section", "kind", "standard", "inputs": [...], "properties": [...], "notes": [...]}}
std::string SectionSheetJson(const SectionReport& report);
// Shows the sheet in a modal preview with "保存为PDF"; under the headless driver prints
// SectionSheetJson instead.
void ShowSectionSheet(const SectionReport& report, QWidget* parent);
