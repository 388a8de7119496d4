#include "HeadlessDriver.h"

#include <cstdio>

namespace {
CHeadlessDriver* g_driver = nullptr;
}

void AfxSetHeadlessDriver(CHeadlessDriver* driver) { g_driver = driver; }
CHeadlessDriver* AfxGetHeadlessDriver() { return g_driver; }

std::string AfxJsonString(const std::wstring& text) {
  std::string out = "\"";
  std::wstring plain;  // the characters since the last escaped one
  const auto escape = [&](const char* escaped) {
    out += ToUtf8(plain) + escaped;
    plain.clear();
  };
  for (wchar_t ch : text) {
    switch (ch) {
      case L'"': escape("\\\""); break;
      case L'\\': escape("\\\\"); break;
      case L'\n': escape("\\n"); break;
      case L'\r': escape("\\r"); break;
      case L'\t': escape("\\t"); break;
      default:
        // Every other control character (C0, DEL, C1) escaped: none reaches a terminal.
        if ((ch >= 0 && ch < 0x20) || (ch >= 0x7F && ch <= 0x9F)) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(ch));
          escape(buf);
        } else {
          plain += ch;
        }
    }
  }
  return out + ToUtf8(plain) + "\"";
}
