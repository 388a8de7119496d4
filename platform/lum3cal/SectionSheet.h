// The sheet of one section: its drawing to scale with the overall dimensions, the inputs and
// every property with its unit, on the host's calculation sheet.
#pragma once
#include <string>

#include <vemo/CalcSheet.h>

#include "SectionReport.h"

class QWidget;

// The section drawn to scale in vectors, the overall width and height dimensioned and the
// plates' thicknesses labelled, in mm, as text.
SheetDrawing SectionDrawing(const SectionInput& input);
// The sheet: the section's name, series and standard, its drawing, the inputs and every property
// with its unit.
CalcSheetDocument SectionSheetDocument(const SectionReport& report);
// Shows the sheet in the host's preview, which saves it as PDF; under the headless driver it is
// printed, and written where `vemo book` asked.
void ShowSectionSheet(const SectionReport& report, QWidget* parent);
