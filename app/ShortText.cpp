/*
 * Cuts a long text first and escapes it afterwards, so escapes can make the result longer than the
 * limit.
 */
#include "ShortText.h"

#include <orba/EscapedText.h>

namespace {
constexpr size_t kShownBytes = 80;
}  // namespace

std::string Shortened(const std::string& text) {
  if (text.size() <= kShownBytes) return EscapedControls(text);
  // A three-byte character at bytes 79 to 81 moves the cut back to 79.
  size_t cut = kShownBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return EscapedControls(text.substr(0, cut)) + "… (" + std::to_string(text.size() - cut) + " more bytes)";
}
