// One direction of text conversion through the C library's iconv, shared by the host's text
// conversion and the build's town database tool (standard library only, header only).
#pragma once
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

class IconvConverter {
 public:
  IconvConverter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~IconvConverter() {
    if (IsOpen()) iconv_close(m_cd);
  }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  // FALSE when the C library has no such conversion.
  bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  // Appends the conversion of inBytes bytes of in to out (a string of the target's code units).
  // A sequence that cannot be converted calls onInvalid(out, errno), which appends its
  // replacement (or throws) and returns how many input bytes to skip. Nothing is converted when
  // the conversion is not open.
  template <class Output, class OnInvalid>
  void Convert(const char* in, size_t inBytes, Output& out, OnInvalid onInvalid) {
    using Unit = typename Output::value_type;
    if (!IsOpen()) return;
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* input = const_cast<char*>(in);
    Unit buffer[256];
    while (inBytes > 0) {
      char* output = reinterpret_cast<char*>(buffer);
      size_t outBytes = sizeof buffer;
      const size_t result = iconv(m_cd, &input, &inBytes, &output, &outBytes);
      out.append(buffer, (sizeof buffer - outBytes) / sizeof(Unit));
      if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
      const size_t skip = std::min(inBytes, static_cast<size_t>(onInvalid(out, errno)));
      input += skip;
      inBytes -= skip;
    }
  }

 private:
  iconv_t m_cd;
};
