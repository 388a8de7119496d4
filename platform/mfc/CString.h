// The platform's wide string: MFC's CString operations over std::wstring.
#pragma once
#include <compare>
#include <cstdarg>
#include <string>

#include "WinTypes.h"

// Owns its text, so copies are independent. A null pointer counts as empty text when constructing,
// assigning or comparing. Lengths and indexes are int and count wchar_t units.
class CString {
 public:
  CString() = default;
  CString(const wchar_t* text) : m_str(text ? text : L"") {}
  CString(const std::wstring& text) : m_str(text) {}
  // A repeat of zero or less gives an empty string.
  CString(wchar_t ch, int repeat = 1) : m_str(repeat > 0 ? repeat : 0, ch) {}

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  const wchar_t* GetString() const { return m_str.c_str(); }
  // Lets the string stand where a wide pointer is expected. The pointer belongs to this object and
  // may dangle once the text changes or the object goes.
  operator const wchar_t*() const { return m_str.c_str(); }
  const std::wstring& str() const { return m_str; }
  wchar_t GetAt(int index) const;
  // Returns a copy of the character, so writing goes through SetAt; an index equal to the length
  // throws.
  wchar_t operator[](int index) const { return GetAt(index); }
  void SetAt(int index, wchar_t ch);

  CString& operator=(const wchar_t* text) { m_str = text ? text : L""; return *this; }
  CString& operator+=(const CString& other) { m_str += other.m_str; return *this; }
  CString& operator+=(const wchar_t* text) { if (text) m_str += text; return *this; }
  CString& operator+=(wchar_t ch) { m_str += ch; return *this; }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
  friend CString operator+(const CString& a, const wchar_t* b) { return a + CString(b); }
  friend CString operator+(const wchar_t* a, const CString& b) { return CString(a) + b; }
  // Without this overload the implicit pointer conversion would let the built-in
  // pointer-plus-integer addition compete for the call.
  friend CString operator+(const CString& a, wchar_t b) { return CString(a.m_str + b); }

  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  // Compares the texts, not the addresses the implicit pointer conversion would offer.
  friend bool operator==(const CString& a, const wchar_t* b) { return a.m_str == (b ? b : L""); }
  // Orders by character value, so case counts: "Z" comes before "a".
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_str <=> b.m_str; }

  // printf-style formatting in the Windows wide convention: %s and %c take wide arguments.
  void Format(const wchar_t* format, ...);
  void AppendFormat(const wchar_t* format, ...);
  // Works on copies of args; the caller that started the list still has to end it.
  void FormatV(const wchar_t* format, va_list args);

  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  int Compare(const wchar_t* other) const;
  int CompareNoCase(const wchar_t* other) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int Find(wchar_t ch, int start = 0) const;
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  CString& MakeUpper();
  CString& MakeLower();

 private:
  std::wstring m_str;
};

// UTF-8 form of a wide text, for printing and for Qt.
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
