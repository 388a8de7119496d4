#include "QuakeFortifyFile.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include <vemo/TextConvert.h>

namespace {

// A field: its offset within the block and its width in bytes.
struct Field {
  size_t offset;
  size_t width;
};

// Header fields.
constexpr Field kHeadText1{0, 6};
constexpr Field kHeadText2{6, 20};
constexpr Field kHeadText3{26, 20};
constexpr Field kHeadText4{46, 30};
constexpr Field kDataCount{76, 4};
constexpr Field kIndexCount{80, 4};
constexpr Field kLastProvince{84, 25};
constexpr Field kLastCity{109, 20};
constexpr Field kLastDistrict{129, 30};
// The last field ends at 129 + 30 = 159, so an offset or width changed there without the block
// size stops the build.
static_assert(kLastDistrict.offset + kLastDistrict.width == QUAKE_HEAD_SIZE);

// Group index entry fields.
constexpr Field kName{0, 25};
constexpr Field kCode{25, 7};
constexpr Field kCount{32, 4};
constexpr Field kExtra{36, 4};
static_assert(kExtra.offset + kExtra.width == QUAKE_INDEX_SIZE);

// Town record fields.
constexpr Field kProvince{0, 25};
constexpr Field kCity{25, 60};
constexpr Field kDistrict{85, 30};
constexpr Field kIntensity{115, 4};
constexpr Field kAcceleration{119, 8};
constexpr Field kGroup{127, 4};
constexpr Field kRemark{131, 60};
static_assert(kRemark.offset + kRemark.width == QUAKE_DATA_SIZE);

// The widest text field, in bytes.
constexpr size_t kWidestText = 60;
// ReadText would cut a wider field, and WriteText would copy more bytes than its buffer holds.
static_assert(kCity.width <= kWidestText && kRemark.width <= kWidestText && kName.width <= kWidestText);

// The host is little-endian as the file is: a number's bytes are its value's, read in one load.
static_assert(std::endian::native == std::endian::little);

std::uint64_t ReadUnsigned(const BYTE* pBytes, Field field) {
  std::uint64_t value = 0;
  std::memcpy(&value, pBytes + field.offset, field.width);
  return value;
}

void WriteUnsigned(BYTE* pBytes, Field field, std::uint64_t value) {
  for (size_t i = 0; i < field.width; ++i, value >>= 8) pBytes[field.offset + i] = static_cast<BYTE>(value);
}

DWORD ReadDword(const BYTE* pBytes, Field field) { return static_cast<DWORD>(ReadUnsigned(pBytes, field)); }

// The step through 32 signed bits keeps the sign: FF FF FF FF reads as -1, not as 4294967295.
int ReadInt(const BYTE* pBytes, Field field) {
  return static_cast<int>(static_cast<std::int32_t>(ReadUnsigned(pBytes, field)));
}

// The field must be 8 bytes wide, since its bits are taken over unchanged as the double.
double ReadDouble(const BYTE* pBytes, Field field) { return std::bit_cast<double>(ReadUnsigned(pBytes, field)); }

// The bytes up to the first zero byte, or the whole field when it holds none.
template <size_t N>
void ReadText(const BYTE* pBytes, Field field, wchar_t (&text)[N]) {
  WideCharConvertN(text, reinterpret_cast<const char*>(pBytes + field.offset), field.width, N);
}

// Writes the text into its field unless the field already reads as that text: the bytes of a
// field the program did not change stay as they were, even bytes that are not valid GBK.
template <size_t N>
void WriteText(BYTE* pBytes, Field field, const wchar_t (&text)[N]) {
  wchar_t asRead[N];
  ReadText(pBytes, field, asRead);
  if (std::wcsncmp(asRead, text, N) == 0) return;
  // Starts zeroed and is copied at full field width, so nothing of a longer former text remains
  // behind a shorter new one.
  char buffer[kWidestText + 1] = {};
  MuitByteConvert(buffer, text, field.width);
  std::memcpy(pBytes + field.offset, buffer, field.width);
}

}  // namespace

void QuakeDecodeHead(const BYTE* pBytes, QuakeFortifyHead& head) {
  ReadText(pBytes, kHeadText1, head.HeadText1);
  ReadText(pBytes, kHeadText2, head.HeadText2);
  ReadText(pBytes, kHeadText3, head.HeadText3);
  ReadText(pBytes, kHeadText4, head.HeadText4);
  head.DataCount = ReadDword(pBytes, kDataCount);
  head.IndexCount = ReadDword(pBytes, kIndexCount);
  ReadText(pBytes, kLastProvince, head.LastProvince);
  ReadText(pBytes, kLastCity, head.LastCity);
  ReadText(pBytes, kLastDistrict, head.LastDistrict);
}

// The block must already hold the header as read, because WriteText compares against it; the two
// counts are written every time.
void QuakeEncodeHead(const QuakeFortifyHead& head, BYTE* pBytes) {
  WriteText(pBytes, kHeadText1, head.HeadText1);
  WriteText(pBytes, kHeadText2, head.HeadText2);
  WriteText(pBytes, kHeadText3, head.HeadText3);
  WriteText(pBytes, kHeadText4, head.HeadText4);
  WriteUnsigned(pBytes, kDataCount, head.DataCount);
  WriteUnsigned(pBytes, kIndexCount, head.IndexCount);
  WriteText(pBytes, kLastProvince, head.LastProvince);
  WriteText(pBytes, kLastCity, head.LastCity);
  WriteText(pBytes, kLastDistrict, head.LastDistrict);
}

void QuakeDecodeIndex(const BYTE* pBytes, QuakeFortifyIndex& index) {
  ReadText(pBytes, kName, index.Name);
  ReadText(pBytes, kCode, index.Code);
  index.Count = ReadInt(pBytes, kCount);
  index.Extra = ReadInt(pBytes, kExtra);
}

// Sets everything but pNext, which is left to the caller's list. Numbers are taken as stored,
// without a range check.
void QuakeDecodeData(const BYTE* pBytes, QuakeFortifyData& data) {
  ReadText(pBytes, kProvince, data.Province);
  ReadText(pBytes, kCity, data.City);
  ReadText(pBytes, kDistrict, data.District);
  data.Intensity = ReadInt(pBytes, kIntensity);
  data.Acceleration = ReadDouble(pBytes, kAcceleration);
  data.Group = ReadInt(pBytes, kGroup);
  ReadText(pBytes, kRemark, data.Remark);
}
