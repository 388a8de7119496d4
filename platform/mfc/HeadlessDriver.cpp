#include "HeadlessDriver.h"

#include <cstdio>

namespace {
CHeadlessDriver* g_driver = nullptr;
}

void AfxSetHeadlessDriver(CHeadlessDriver* driver) { g_driver = driver; }
CHeadlessDriver* AfxGetHeadlessDriver() { return g_driver; }

std::string AfxJsonString(const std::wstring& text) {
  std::string out = "\"";
  for (char ch : ToUtf8(text)) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(ch));
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}
