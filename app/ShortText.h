// Texts the user gave, as error lines show them.
#pragma once
#include <string>

// At most 80 bytes, cut at a UTF-8 character boundary, with the number of bytes left out; its
// control characters escaped (EscapedControls).
std::string Shortened(const std::string& text);
