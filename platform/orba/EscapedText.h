// Texts from outside (a step the user typed, a file's content) as messages and error lines show
// them: no control character reaches a terminal or cuts a message short.
#pragma once
#include <string>

// Each control character (C0, DEL, C1) as \xHH (C1: \u00HH); in the UTF-8 form also each byte
// that is no part of a UTF-8 character. Everything else is kept.
std::string EscapedControls(const std::string& utf8);
std::wstring EscapedControls(const std::wstring& text);
