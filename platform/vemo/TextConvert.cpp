#include "TextConvert.h"

#include <algorithm>
#include <cstdint>

#include "GbkTable.h"
#include "IconvConverter.h"

namespace {

constexpr wchar_t kReplacementCharacter = L'\uFFFD';
constexpr char kReplacementByte = '?';

// One iconv descriptor per thread for encoding, opened on first use.
IconvConverter& WideToGbk() {
  thread_local IconvConverter converter("GBK", "WCHAR_T");
  return converter;
}

bool IsGbkLead(unsigned char byte) { return byte >= kGbkLeadFirst && byte <= kGbkLeadLast; }

// The length of the GBK character that starts with lead: two bytes for a lead byte, else one.
size_t GbkCharLength(unsigned char lead) { return IsGbkLead(lead) ? 2 : 1; }

// The character of a lead byte and the byte after it, 0 when they are no character.
char16_t GbkPair(unsigned char lead, unsigned char trail) {
  return kGbkTwoByte[size_t{lead} - kGbkLeadFirst][trail];
}

wchar_t OrReplacement(char16_t character) { return character ? character : kReplacementCharacter; }

// Decodes size bytes of GBK, or with kUpToZero those before the first zero byte, into at most
// outCount characters of out and returns how many it wrote; no byte yields more than one
// character. A byte that starts no character is replaced and skipped alone, so a valid
// character after it survives; a lead byte at the end is replaced (a zero byte is no trail).
// A zero-terminated text may be given with the size SIZE_MAX: no byte after its zero is read.
template <bool kUpToZero>
size_t DecodeGbk(const unsigned char* in, size_t size, wchar_t* out, size_t outCount) {
  // A leading run of two-byte characters (a town text is one) is decoded two bytes a step, its
  // bounds checked once; the trail byte is read only after a lead byte. A zero byte after it
  // ends a field's text at once.
  const unsigned char* const pairsEnd = in + 2 * std::min(size / 2, outCount);
  const unsigned char* pIn = in;
  wchar_t* pOut = out;
  for (; pIn != pairsEnd && IsGbkLead(pIn[0]); pIn += 2) {
    const char16_t pair = GbkPair(pIn[0], pIn[1]);
    if (!pair) break;
    *pOut++ = pair;
  }
  size_t count = static_cast<size_t>(pOut - out);
  if (kUpToZero && 2 * count < size && *pIn == 0) return count;
  for (size_t i = 2 * count; i < size && count < outCount; ++count) {
    const unsigned char byte = in[i++];
    if (byte < 0x80) {
      if (kUpToZero && byte == 0) break;
      out[count] = byte;
    } else if (!IsGbkLead(byte)) {
      out[count] = OrReplacement(kGbkHighByte[byte - 0x80]);
    } else {
      const char16_t pair = i < size ? GbkPair(byte, in[i]) : 0;
      if (pair) ++i;
      out[count] = OrReplacement(pair);
    }
  }
  return count;
}

}  // namespace

std::string ToGbk(const CString& text) {
  std::string out;
  const std::wstring& wide = text.str();
  WideToGbk().Convert(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t), out,
                      [](std::string& converted, int) {
                        converted += kReplacementByte;
                        return sizeof(wchar_t);
                      });
  return out;
}

CString FromGbk(const std::string& bytes) {
  std::wstring out(bytes.size(), L'\0');
  out.resize(DecodeGbk<false>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data(), out.size()));
  return CString(out);
}

int WideCharConvert(wchar_t* out, const char* in, size_t outCount) {
  return WideCharConvertN(out, in, in ? SIZE_MAX : 0, outCount);
}

int WideCharConvertN(wchar_t* out, const char* in, size_t inSize, size_t outCount) {
  if (outCount == 0) return 0;
  const size_t count = DecodeGbk<true>(reinterpret_cast<const unsigned char*>(in), inSize, out, outCount - 1);
  out[count] = L'\0';
  return static_cast<int>(count);
}

int MuitByteConvert(char* out, const wchar_t* in, size_t outSize) {
  if (outSize == 0) return 0;
  std::string bytes = ToGbk(CString(in));
  size_t length = 0;
  while (length < bytes.size()) {
    size_t next = length + GbkCharLength(static_cast<unsigned char>(bytes[length]));
    if (next > outSize - 1) break;
    length = next;
  }
  std::copy_n(bytes.data(), length, out);
  out[length] = '\0';
  return static_cast<int>(length);
}
