#include "TextConvert.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>

#include "IconvConverter.h"

namespace {

constexpr wchar_t kReplacementCharacter = L'\uFFFD';
constexpr char kReplacementByte = '?';

// One iconv descriptor per direction and thread, opened on first use.
IconvConverter& GbkToWide() {
  thread_local IconvConverter converter("WCHAR_T", "GBK");
  return converter;
}

IconvConverter& WideToGbk() {
  thread_local IconvConverter converter("GBK", "WCHAR_T");
  return converter;
}

// The length of the GBK character that starts with lead: two bytes for 0x81..0xFE, else one.
size_t GbkCharLength(unsigned char lead) { return lead >= 0x81 && lead <= 0xFE ? 2 : 1; }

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
  std::wstring out;
  // An invalid byte is replaced and skipped alone, so a valid character after it survives; an
  // incomplete sequence at the end is replaced as a whole.
  GbkToWide().Convert(bytes.data(), bytes.size(), out, [](std::wstring& converted, int error) {
    converted += kReplacementCharacter;
    return error == EINVAL ? static_cast<size_t>(-1) : 1;
  });
  return CString(out);
}

int WideCharConvert(wchar_t* out, const char* in, size_t outCount) {
  if (outCount == 0) return 0;
  const CString wide = FromGbk(in ? in : "");
  const size_t count = std::min(wide.str().size(), outCount - 1);
  std::wmemcpy(out, wide.str().data(), count);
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
