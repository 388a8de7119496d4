/*
 * Serialises the object compactly, then copies it byte by byte, replacing the UTF-8 forms of DEL
 * and the C1 controls with JSON escapes.
 */
#include "JsonLine.h"

#include <QJsonDocument>
#include <cstdio>

std::string AfxJsonLine(const QJsonObject& object) {
  const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
  std::string line;
  line.reserve(static_cast<size_t>(json.size()));
  for (qsizetype i = 0; i < json.size(); ++i) {
    const auto byte = static_cast<unsigned char>(json[i]);
    // DEL is the byte 0x7F, U+0080..U+009F the bytes 0xC2 0x80..0x9F; both only inside strings.
    const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0u;
    unsigned control = 0;
    if (byte == 0x7F) control = byte;
    else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) control = next;
    if (control == 0) {
      line += static_cast<char>(byte);
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", control);
    line += escaped;
    if (byte == 0xC2) ++i;
  }
  return line;
}
