#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <string>

#include <vemo/IconvConverter.h>
#include <vemo/TextConvert.h>

namespace {

// GBK code points taken from the GB 2312 table: 中 D6D0, 文 CEC4, 北 B1B1, 京 BEA9, （ A3A8, ） A3A9.
struct GbkPair {
  const wchar_t* wide;
  const char* gbk;
};

const GbkPair kPairs[] = {
    {L"", ""},
    {L"Hello, world 123 ~!\r\n", "Hello, world 123 ~!\r\n"},
    {L"中文", "\xD6\xD0\xCE\xC4"},
    {L"北京（8度）", "\xB1\xB1\xBE\xA9\xA3\xA8" "8\xB6\xC8\xA3\xA9"},
};

constexpr char kSentinel = 0x55;

// The C library's GBK decoding of the bytes, with the replacement rules of FromGbk: a byte that
// starts no character becomes U+FFFD and is skipped alone, an incomplete sequence at the end
// becomes one U+FFFD.
std::wstring IconvDecoded(const std::string& bytes) {
  static IconvConverter gbk("WCHAR_T", "GBK");
  std::wstring out;
  gbk.Convert(bytes.data(), bytes.size(), out, [](std::wstring& converted, int error) {
    converted += L'\uFFFD';
    return error == EINVAL ? static_cast<size_t>(-1) : 1;
  });
  return out;
}

}  // namespace

TEST(TextConvert, ConvertsBothWays) {
  for (const GbkPair& pair : kPairs) {
    SCOPED_TRACE(pair.gbk);
    EXPECT_EQ(ToGbk(pair.wide), pair.gbk);
    EXPECT_EQ(FromGbk(pair.gbk).str(), pair.wide);

    char bytes[64];
    EXPECT_EQ(MuitByteConvert(bytes, pair.wide, sizeof bytes), static_cast<int>(std::strlen(pair.gbk)));
    EXPECT_STREQ(bytes, pair.gbk);
    wchar_t wide[64];
    EXPECT_EQ(WideCharConvert(wide, pair.gbk, 64), static_cast<int>(std::wcslen(pair.wide)));
    EXPECT_STREQ(wide, pair.wide);
  }
}

TEST(TextConvert, CharactersGbkLacksBecomeQuestionMarks) {
  EXPECT_EQ(ToGbk(L"a\U0001F600b"), "a?b");
  EXPECT_EQ(ToGbk(L"\U0001F600\U0001F601中"), "??\xD6\xD0");
  char bytes[8];
  EXPECT_EQ(MuitByteConvert(bytes, L"\U0001F600中", sizeof bytes), 3);
  EXPECT_STREQ(bytes, "?\xD6\xD0");
}

TEST(TextConvert, ShortOutputCutsAtCharacterBoundary) {
  struct Cut {
    size_t outSize;
    const char* expected;
  };
  const Cut cuts[] = {{1, ""}, {2, "a"}, {3, "a"}, {4, "a\xD6\xD0"}, {5, "a\xD6\xD0"}, {6, "a\xD6\xD0\xCE\xC4"}};
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.outSize);
    char bytes[16];
    std::memset(bytes, kSentinel, sizeof bytes);
    EXPECT_EQ(MuitByteConvert(bytes, L"a中文", cut.outSize), static_cast<int>(std::strlen(cut.expected)));
    EXPECT_STREQ(bytes, cut.expected);
    for (size_t i = cut.outSize; i < sizeof bytes; ++i) EXPECT_EQ(bytes[i], kSentinel) << "byte " << i;
  }
}

TEST(TextConvert, ZeroSizedOutputIsLeftAlone) {
  char bytes[1] = {kSentinel};
  wchar_t wide[1] = {L'x'};
  EXPECT_EQ(MuitByteConvert(bytes, L"中", 0), 0);
  EXPECT_EQ(WideCharConvert(wide, "\xD6\xD0", 0), 0);
  EXPECT_EQ(bytes[0], kSentinel);
  EXPECT_EQ(wide[0], L'x');
}

TEST(TextConvert, ShortWideOutputKeepsTheFirstCharacters) {
  wchar_t wide[8];
  std::wmemset(wide, L'#', 8);
  EXPECT_EQ(WideCharConvert(wide, "\xD6\xD0\xCE\xC4" "abc", 3), 2);
  EXPECT_STREQ(wide, L"中文");
  for (int i = 3; i < 8; ++i) EXPECT_EQ(wide[i], L'#');
}

// A field's text ends at its first zero byte, at the field's end or when the room is full,
// whichever comes first; a character cut by the field's end is replaced.
TEST(TextConvert, FieldTextsEndAtZeroFieldEndOrRoom) {
  struct Field {
    const char* bytes;
    size_t size;
    size_t room;
    const wchar_t* expected;
  };
  const Field fields[] = {
      {"\xD6\xD0\xCE\xC4", 4, 8, L"中文"},
      {"\xD6\xD0\xCE\xC4", 3, 8, L"中\uFFFD"},      // the field ends after a lead byte
      {"\xD6\xD0\xCE\xC4", 2, 8, L"中"},
      {"\xD6\xD0\0\xCE\xC4", 5, 8, L"中"},          // a zero byte ends it
      {"\xD6\0\xD0", 3, 8, L"\uFFFD"},               // a lead byte before the zero
      {"\xD6\xD0\xCE\xC4\xB1\xB1", 6, 3, L"中文"},  // room for two characters
      {"a\xD6\xD0\xCE\xC4", 5, 3, L"a中"},
      {"\xD6\xD0" "ab\xCE\xC4", 6, 8, L"中ab文"},
      {"", 0, 8, L""},
  };
  for (const Field& field : fields) {
    SCOPED_TRACE(testing::PrintToString(std::string(field.bytes, field.size)) + " room " + std::to_string(field.room));
    wchar_t wide[8];
    std::wmemset(wide, L'#', 8);
    EXPECT_EQ(WideCharConvertN(wide, field.bytes, field.size, field.room), static_cast<int>(std::wcslen(field.expected)));
    EXPECT_STREQ(wide, field.expected);
    for (size_t i = field.room; i < 8; ++i) EXPECT_EQ(wide[i], L'#') << "character " << i;
  }
}

TEST(TextConvert, InvalidGbkBytesBecomeReplacementCharacters) {
  const GbkPair cases[] = {
      {L"\uFFFD", "\xFF"},
      {L"\uFFFD ", "\x81 "},                      // a lead byte whose trail byte is no GBK trail
      {L"中\uFFFD文", "\xD6\xD0\xFF\xCE\xC4"},
      {L"a\uFFFD", "a\xD6"},                       // a character cut off at the end
      {L"\u20AC", "\x80"},                         // the C library's GBK has the euro sign
      {L"\u2170", "\xA2\xA1"},                     // and GBK's small roman numerals
      {L"\uFFFD\u201C\uFFFD", "\xAA\xA1\xB0\xA1"},  // no character: its second byte starts the next
  };
  for (const GbkPair& c : cases) {
    SCOPED_TRACE(c.gbk);
    EXPECT_EQ(FromGbk(c.gbk).str(), c.wide);
  }
}

// Every single byte and every byte pair, alone, before a character and (up to a NUL) through
// WideCharConvert and as a field of WideCharConvertN, decodes as the C library's GBK does.
TEST(TextConvert, DecodesEveryByteAndBytePairAsTheCLibrary) {
  ASSERT_TRUE(IconvConverter("WCHAR_T", "GBK").IsOpen());
  int mismatches = 0;
  auto check = [&](const std::string& bytes) {
    const std::wstring expected = IconvDecoded(bytes);
    const std::wstring decoded = FromGbk(bytes).str();
    wchar_t wide[8];
    const std::wstring expectedToNul = IconvDecoded(bytes.c_str());
    const int count = WideCharConvert(wide, bytes.c_str(), 8);
    // As a field of its own size, "\xD6\xD0" after it in memory: the field ends the text.
    const std::string inField = bytes + "\xD6\xD0";
    wchar_t fieldWide[8];
    const int fieldCount = WideCharConvertN(fieldWide, inField.data(), bytes.size(), 8);
    if (decoded == expected && std::wstring(wide, count) == expectedToNul &&
        std::wstring(fieldWide, fieldCount) == expectedToNul && fieldWide[fieldCount] == L'\0')
      return;
    if (++mismatches <= 10) ADD_FAILURE() << "bytes " << testing::PrintToString(bytes);
  };
  std::string bytes;
  for (int first = 0; first < 0x100; ++first) {
    check(bytes = std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 0x100; ++second) {
      bytes = {static_cast<char>(first), static_cast<char>(second)};
      check(bytes);
      check(bytes + "\xD6\xD0");
    }
  }
  EXPECT_EQ(mismatches, 0);
}
