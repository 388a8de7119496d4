// Conversion between wide text and the host's multibyte form, GBK (code page 936).
#pragma once
#include <cstddef>
#include <string>

#include <mfc/CString.h>

// Converts the zero-terminated multibyte text in into at most outCount - 1 wide characters and a
// terminator. Byte sequences that are not GBK become U+FFFD. Returns the number of characters.
int WideCharConvert(wchar_t* out, const char* in, size_t outCount);
// The same for the text of a fixed field: the inSize bytes at in, up to the first zero byte.
int WideCharConvertN(wchar_t* out, const char* in, size_t inSize, size_t outCount);
// Converts the wide text in into at most outSize - 1 bytes and a terminator, shortened at a
// character boundary; characters GBK lacks become '?'. Returns the number of bytes written.
int MuitByteConvert(char* out, const wchar_t* in, size_t outSize);

std::string ToGbk(const CString& text);
CString FromGbk(const std::string& bytes);
