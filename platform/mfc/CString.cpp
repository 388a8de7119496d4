#include "CString.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "CException.h"

wchar_t CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  return m_str[static_cast<size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch) {
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  m_str[static_cast<size_t>(index)] = ch;
}

namespace {

// ASCII text into a wide string, in place: assigning the char range would build a temporary wide
// string first.
void AssignWidened(std::wstring& out, const char* first, const char* last) {
  out.resize(static_cast<size_t>(last - first));
  std::copy(first, last, out.begin());
}

// The module's formats follow the Windows wide convention (%s, %c take wide arguments);
// glibc's wide printf wants %ls and %lc for those.
std::wstring ToGlibcFormat(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p; ++p) {
    out += *p;
    if (*p != L'%') continue;
    // The pair is copied whole, so that its second percent sign does not start a conversion.
    if (p[1] == L'%') {
      out += *++p;
      continue;
    }
    // Flags, width, precision.
    while (p[1] && std::wcschr(L"-+ #0123456789.*", p[1])) out += *++p;
    bool hasLength = false;
    while (p[1] && std::wcschr(L"hlLqjzt", p[1])) {
      hasLength = true;
      out += *++p;
    }
    // "%-10s" becomes "%-10ls"; a length already given is kept, so "%hs" still takes a narrow
    // argument.
    if ((p[1] == L's' || p[1] == L'c') && !hasLength) out += L'l';
    if (p[1]) out += *++p;
  }
  return out;
}

// A format of ASCII text with numeric conversions only prints the same through the narrow
// printf, which is several times faster than the wide one; it fills out and returns true then.
bool FormatNarrow(const wchar_t* format, va_list args, std::wstring& out) {
  char narrowFormat[64];
  size_t length = 0;
  for (const wchar_t* p = format; *p; ++p) {
    // The letters are refused wherever they stand, even in plain text: "Count: %d" holds an n and
    // takes the wide path.
    if (*p >= 0x80 || std::wcschr(L"sScCn", *p) || length + 1 >= sizeof narrowFormat) return false;
    narrowFormat[length++] = static_cast<char>(*p);
  }
  narrowFormat[length] = '\0';
  char buffer[256];
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(buffer, sizeof buffer, narrowFormat, copy);
  va_end(copy);
  // vsnprintf returns the length the full text needs, so 256 or more means that the buffer holds a
  // cut text.
  if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return false;
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(buffer[i]) >= 0x80) return false;
  AssignWidened(out, buffer, buffer + n);
  return true;
}

constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                           100000, 1000000, 10000000, 100000000, 1000000000};

// "00" to "99", for writing two digits at a time.
constexpr std::array<wchar_t, 200> kDigitPairs = [] {
  std::array<wchar_t, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<wchar_t>(L'0' + i / 10);
    pairs[2 * i + 1] = static_cast<wchar_t>(L'0' + i % 10);
  }
  return pairs;
}();

// Writes the decimal digits of value, with leading zeros to at least minDigits (at least one),
// backwards ending before end; returns where they begin.
wchar_t* WriteDigitsBackwards(std::uint64_t value, int minDigits, wchar_t* end) {
  for (; value >= 100 || minDigits > 2; minDigits -= 2, value /= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (value % 100)], 2 * sizeof(wchar_t));
  }
  if (value >= 10 || minDigits == 2) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * value], 2 * sizeof(wchar_t));
  } else {
    *--end = static_cast<wchar_t>(L'0' + value);
  }
  return end;
}

// Writes value as "%.Nf" prints it (precision N <= 9) backwards ending before end and returns
// where it begins, or nullptr when it is not finite or its digits exceed 64 bits. Exact: with
// value = m * 2^-s (m an integer below 2^53), value * 10^N = m * 10^N / 2^s, and m * 10^N < 2^83
// fits 128 bits. Of its quotient q and remainder r by 2^s, the nearest integer is q + 1 when
// r > 2^(s-1), or r = 2^(s-1) and q is odd (the C library rounds the exact binary value, a tie to
// the even neighbour): that is when r + 2^(s-1) - 1 + (q odd) reaches 2^s. For s >= 84,
// m * 10^N < 2^(s-1) and the value rounds to 0; for s <= 0 it is an integer. printf's sign is the
// sign bit, also for -0.0 and for what rounds to 0.
wchar_t* WriteFixedBackwards(double value, int precision, wchar_t* end) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int exponentField = static_cast<int>(bits >> 52) & 0x7FF;
  if (exponentField == 0x7FF) return nullptr;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = exponentField ? fraction | (std::uint64_t{1} << 52) : fraction;
  const int shift = exponentField ? 1075 - exponentField : 1074;
  const std::uint64_t unit = kPowersOfTen[precision];
  std::uint64_t integral = 0;
  std::uint64_t decimals = 0;
  if (shift <= 0) {
    if (shift < -10) return nullptr;  // at most 2^63
    integral = mantissa << -shift;
  } else if (shift < 84) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * unit;
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const unsigned __int128 rounded = (scaled + (half - 1) + ((scaled >> shift) & 1)) >> shift;
    if (rounded >> 64) return nullptr;
    integral = static_cast<std::uint64_t>(rounded) / unit;
    decimals = static_cast<std::uint64_t>(rounded) % unit;
  }
  if (precision > 0) {
    end = WriteDigitsBackwards(decimals, precision, end);
    *--end = L'.';
  }
  end = WriteDigitsBackwards(integral, 1, end);
  if (bits >> 63) *--end = L'-';
  return end;
}

// "%.Nf" of a double through std::to_chars, which prints as printf does in the C locale; apart,
// so that its large buffer stays off the common path's stack frame.
[[gnu::noinline]] void FormatFixedByToChars(double value, int precision, std::wstring& out) {
  char buffer[400];  // the longest %f of a double: 309 digits, a sign, the point and 9 decimals
  const std::to_chars_result result =
      std::to_chars(buffer, std::end(buffer), value, std::chars_format::fixed, precision);
  AssignWidened(out, buffer, result.ptr);
}

// Makes out the text first..last: resized in place (no new block while it has the room) and
// written over, a cheaper path than assign's general replace.
void AssignDigits(std::wstring& out, const wchar_t* first, const wchar_t* last) {
  const auto length = static_cast<size_t>(last - first);
  out.resize(length);
  std::memcpy(out.data(), first, length * sizeof(wchar_t));
}

// The kind of a format that is one number alone, "%d", "%f", "%lf" or "%.Nf" (a list's number
// cells): its precision for a double, kIntFormat for "%d", kOtherFormat for any other format.
constexpr int kIntFormat = -1;
constexpr int kOtherFormat = -2;

int NumberFormatOf(const wchar_t* format) {
  if (format[0] != L'%') return kOtherFormat;
  const wchar_t* p = format + 1;
  if (p[0] == L'd') return p[1] == L'\0' ? kIntFormat : kOtherFormat;
  int precision = 6;
  if (p[0] == L'.' && p[1] >= L'0' && p[1] <= L'9') {
    precision = p[1] - L'0';
    p += 2;
  }
  if (p[0] == L'l') ++p;
  return p[0] == L'f' && p[1] == L'\0' ? precision : kOtherFormat;
}

// A number alone prints its digits straight into the wide text, as printf prints them in the C
// locale; a double too large for that is printed by std::to_chars, which prints as printf does.
void FormatInt(int number, std::wstring& out) {
  wchar_t digits[11];  // a sign and ten digits
  wchar_t* const end = std::end(digits);
  const std::uint32_t magnitude =
      number < 0 ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
  wchar_t* first = WriteDigitsBackwards(magnitude, 1, end);
  if (number < 0) *--first = L'-';
  AssignDigits(out, first, end);
}

void FormatFixed(double value, int precision, std::wstring& out) {
  wchar_t digits[31];  // a sign, a 64-bit integral part, the point and 9 decimals
  wchar_t* const end = std::end(digits);
  if (const wchar_t* first = WriteFixedBackwards(value, precision, end))
    AssignDigits(out, first, end);
  else
    FormatFixedByToChars(value, precision, out);
}

// Any other format: through the narrow printf when that prints the same, else the wide one.
[[gnu::noinline]] void FormatGeneral(std::wstring& out, const wchar_t* format, va_list args) {
  if (FormatNarrow(format, args, out)) return;
  const std::wstring glibcFormat = ToGlibcFormat(format);
  // Most texts fit the buffer on the stack; a longer one is formatted again into a larger one.
  wchar_t stackBuffer[256];
  std::vector<wchar_t> heapBuffer;
  wchar_t* buffer = stackBuffer;
  size_t size = std::size(stackBuffer);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vswprintf(buffer, size, glibcFormat.c_str(), copy);
    va_end(copy);
    if (n >= 0) {
      out.assign(buffer, static_cast<size_t>(n));
      return;
    }
    if (size > (1u << 24)) {  // a format error, not a short buffer
      out.clear();
      return;
    }
    heapBuffer.resize(size * 4);
    buffer = heapBuffer.data();
    size = heapBuffer.size();
  }
}

// FormatV's work, inlined into Format too: a number alone takes its argument straight from args
// (nothing else reads them then).
[[gnu::always_inline]] inline void FormatInto(std::wstring& out, const wchar_t* format, va_list args) {
  const int numberFormat = NumberFormatOf(format);
  if (numberFormat == kIntFormat)
    FormatInt(va_arg(args, int), out);
  else if (numberFormat != kOtherFormat)
    FormatFixed(va_arg(args, double), numberFormat, out);
  else
    FormatGeneral(out, format, args);
}

}  // namespace

void CString::FormatV(const wchar_t* format, va_list args) { FormatInto(m_str, format, args); }

void CString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  FormatInto(m_str, format, args);
  va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...) {
  // Formatting into a separate string keeps the present text, both for arguments that point into
  // it and when the format fails.
  CString piece;
  va_list args;
  va_start(args, format);
  piece.FormatV(format, args);
  va_end(args);
  m_str += piece.m_str;
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_str.size() && std::iswspace(m_str[i])) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_str.size();
  while (n > 0 && std::iswspace(m_str[n - 1])) --n;
  m_str.resize(n);
  return *this;
}

// The right end goes first, so that the erase on the left has fewer characters to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

int CString::Compare(const wchar_t* other) const { return m_str.compare(other ? other : L""); }

// Lowers two copies and leaves both operands as they are; a null other counts as empty text.
int CString::CompareNoCase(const wchar_t* other) const {
  CString a(*this), b(other);
  return a.MakeLower().Compare(b.MakeLower());
}

CString CString::Left(int count) const {
  if (count < 0) count = 0;
  // substr itself stops at the end of the text, so a count that is too large needs no check.
  return CString(m_str.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  if (count < 0) count = 0;
  // Without this check the unsigned subtraction below would wrap for a count above the length.
  // Right(2) of "abcde" starts at 5 - 2 = 3.
  if (count >= GetLength()) return *this;
  return CString(m_str.substr(m_str.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // A negative start moves to 0 without shortening count: Mid(-2, 3) of "abcdef" is "abc".
  if (first < 0) first = 0;
  // substr throws for a start beyond the end, so such a start is answered here with an empty
  // string.
  if (count < 0 || first >= GetLength()) return CString();
  return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

int CString::Find(const wchar_t* sub, int start) const {
  // A start equal to the length is allowed; an empty sub is found there, other texts are not.
  if (start < 0 || start > GetLength()) return -1;
  const size_t pos = m_str.find(sub ? sub : L"", static_cast<size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(wchar_t ch, int start) const {
  const wchar_t sub[2] = {ch, 0};
  return Find(sub, start);
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  // The copies keep both texts intact while m_str changes, even if the pointers lead into it.
  const std::wstring from = oldText ? oldText : L"";
  const std::wstring to = newText ? newText : L"";
  if (from.empty()) return 0;
  int count = 0;
  // The search goes on behind the inserted text, so replacing "a" by "aa" ends: "aba" becomes
  // "aabaa" with a count of 2.
  for (size_t pos = m_str.find(from); pos != std::wstring::npos; pos = m_str.find(from, pos + to.size())) {
    m_str.replace(pos, from.size(), to);
    ++count;
  }
  return count;
}

CString& CString::MakeUpper() {
  for (auto& ch : m_str) ch = static_cast<wchar_t>(std::towupper(ch));
  return *this;
}

CString& CString::MakeLower() {
  for (auto& ch : m_str) ch = static_cast<wchar_t>(std::towlower(ch));
  return *this;
}

std::string ToUtf8(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    // Surrogates and values above the Unicode range have no UTF-8 form and become U+FFFD. A
    // negative wchar_t turns into a large unsigned value and is caught here too.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+4E2D becomes E4 B8 AD.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring FromUtf8(const std::string& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot lead.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    std::uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cb = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cb & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (cb & 0x3F);
    }
    // Just one byte is skipped, so decoding resumes at the next one: E4 B8 41 gives two U+FFFD and
    // then "A".
    if (!valid) {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}
