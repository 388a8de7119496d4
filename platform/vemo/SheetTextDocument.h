// A calculation sheet as a word-processor document: the same blocks as the printed pages, in a
// QTextDocument that Qt writes as OpenDocument text.
#pragma once
#include <vector>

#include "SheetBlock.h"

class QTextDocument;

// Fills document with the blocks; footer (the program and version) ends it, as word processors
// number the pages themselves.
void BuildSheetTextDocument(QTextDocument& document, const std::vector<SheetBlock>& blocks, const QString& footer);
