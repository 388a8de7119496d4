#include "EscapedText.h"

#include <cstdio>

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// C0 and DEL as \xHH, C1 as \u00HH; a byte that is no character (byte) as \xHH.
std::string Escape(char32_t c, bool byte = false) {
  char text[8];
  std::snprintf(text, sizeof text, byte || c <= 0x7F ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
  return text;
}

// The length of the UTF-8 character at text[at] and its code point; 0 when the bytes there are
// no well-formed character.
size_t DecodeUtf8(const std::string& text, size_t at, char32_t& c) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                  : lead >= 0xF0 && lead <= 0xF4                  ? 4
                                                                                  : 0;
  if (length == 0 || at + length > text.size()) return 0;
  c = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are no characters.
  static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::string EscapedControls(const std::string& utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    char32_t c = 0;
    const size_t length = DecodeUtf8(utf8, at, c);
    if (length == 0) {
      out += Escape(static_cast<unsigned char>(utf8[at]), true);
      ++at;
      continue;
    }
    if (IsControl(c)) out += Escape(c);
    else out.append(utf8, at, length);
    at += length;
  }
  return out;
}

std::wstring EscapedControls(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (!IsControl(static_cast<char32_t>(c))) {
      out += c;
      continue;
    }
    const std::string escaped = Escape(static_cast<char32_t>(c));
    out.append(escaped.begin(), escaped.end());
  }
  return out;
}
