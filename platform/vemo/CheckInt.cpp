#include "CheckInt.h"

#include <cwctype>
#include <optional>

#include <mfc/MessageBox.h>

namespace {

// The whole number that text holds: an optional sign and digits, blanks around them allowed.
// Numbers beyond ±10^12 are clipped there, which keeps them outside every int range.
std::optional<long long> ParseWholeNumber(const CString& text) {
  const std::wstring& s = text.str();
  size_t pos = 0;
  while (pos < s.size() && std::iswspace(s[pos])) ++pos;
  bool negative = false;
  if (pos < s.size() && (s[pos] == L'+' || s[pos] == L'-')) negative = s[pos++] == L'-';
  constexpr long long kClip = 1'000'000'000'000LL;
  long long number = 0;
  size_t digits = 0;
  for (; pos < s.size() && s[pos] >= L'0' && s[pos] <= L'9'; ++pos, ++digits) {
    number = number >= kClip ? kClip : number * 10 + (s[pos] - L'0');
  }
  while (pos < s.size() && std::iswspace(s[pos])) ++pos;
  if (digits == 0 || pos != s.size()) return std::nullopt;
  return negative ? -number : number;
}

}  // namespace

int CheckInt(const CString& text, int& value, int nMax, int nMin) {
  std::optional<long long> number = ParseWholeNumber(text);
  if (!number || *number < nMin || *number > nMax) {
    CString message;
    message.Format(L"请输入%d到%d之间的整数。", nMin, nMax);
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    return 0;
  }
  value = static_cast<int>(*number);
  return 1;
}
