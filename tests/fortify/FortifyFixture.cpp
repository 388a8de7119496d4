/*
 * Builds database files in memory for the tests and puts them where the code under test reads
 * them. The field writers append to one buffer and return the same object, so a file is a chain of
 * calls in file order: the head, then the index entries, then the records. Neither counts nor
 * order are checked against what is appended, so a test can also describe an inconsistent file.
 */
#include "FortifyFixture.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <tests/support/TestSupport.h>
#include <vemo/TextConvert.h>

// The expectation is not fatal: bytes that are too long are reported and cut, so the field still
// takes exactly its width and later offsets hold.
FortifyBytes& FortifyBytes::Raw(std::string_view bytes, size_t width) {
  EXPECT_LE(bytes.size(), width) << "fixture field too narrow";
  m_bytes.append(bytes.substr(0, width));
  m_bytes.append(width - std::min(bytes.size(), width), '\0');
  return *this;
}

// The length must stay below the width, in GBK bytes rather than characters, so that Raw's padding
// leaves at least one zero as the terminator.
FortifyBytes& FortifyBytes::Text(const std::wstring& text, size_t width) {
  const std::string gbk = ToGbk(CString(text));
  EXPECT_LT(gbk.size(), width) << "fixture text too long";
  return Raw(gbk, width);
}

// The lowest byte goes first whatever the host's byte order: 10 becomes 0A 00 00 00.
FortifyBytes& FortifyBytes::U32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i, value >>= 8) m_bytes += static_cast<char>(value & 0xFF);
  return *this;
}

FortifyBytes& FortifyBytes::F64(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i, bits >>= 8) m_bytes += static_cast<char>(bits & 0xFF);
  return *this;
}

// The fields before province take 6+20+20+30+4+4 = 84 bytes and the last three 25+20+30 = 75,
// which is the range DivisionMatchTest cuts out with substr(84, 75).
FortifyBytes& FortifyBytes::Head(std::uint32_t dataCount, std::uint32_t indexCount, const std::wstring& province,
                                 const std::wstring& city, const std::wstring& district) {
  return Text(L"HT1", 6)
      .Text(L"头二", 20)
      .Text(L"Head 3", 20)
      .Text(L"第四段文字", 30)
      .U32(dataCount)
      .U32(indexCount)
      .Text(province, 25)
      .Text(city, 20)
      .Text(district, 30);
}

FortifyBytes& FortifyBytes::Index(const std::wstring& name, const std::wstring& code, std::int32_t count,
                                  std::int32_t extra) {
  return Text(name, 25).Text(code, 7).U32(static_cast<std::uint32_t>(count)).U32(static_cast<std::uint32_t>(extra));
}

FortifyBytes& FortifyBytes::Record(const std::wstring& province, const std::wstring& city,
                                   const std::wstring& district, std::int32_t intensity, double acceleration,
                                   std::int32_t group, const std::wstring& remark) {
  return Text(province, 25)
      .Text(city, 60)
      .Text(district, 30)
      .U32(static_cast<std::uint32_t>(intensity))
      .F64(acceleration)
      .U32(static_cast<std::uint32_t>(group))
      .Text(remark, 60);
}

std::string FortifyPath() { return TestHome() + "data/QuakeFortify.dat"; }

void WriteFortifyFile(const std::string& bytes) {
  std::filesystem::create_directories(TestHome() + "data");
  std::ofstream out(FortifyPath(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing first brings buffered write errors to light; a failed assertion leaves only this
  // function, not the calling test.
  ASSERT_TRUE(out.flush()) << "cannot write the fixture file";
}

std::string ReadFortifyFile() {
  std::ifstream in(FortifyPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void UseEmptyShare() {
  const std::string emptyShare = TestHome() + "empty-share";
  std::filesystem::create_directories(emptyShare);
  setenv("VEMO_SHARE", emptyShare.c_str(), 1);
}

void MessageRecorder::RunModal(CDialog& /*dialog*/) { ADD_FAILURE() << "unexpected modal dialog"; }

int MessageRecorder::MessageBox(const CString& text, UINT /*type*/) {
  messages.push_back(text.str());
  return IDOK;
}

void MessageRecorder::Output(const std::string& /*jsonObject*/) {}

// Each test is a process of its own with its own VEMO_HOME, so the share folder is not restored.
void FortifyFileTest::SetUp() {
  AfxSetHeadlessDriver(&m_recorder);
  UseEmptyShare();
}

// The driver is a member of the fixture, so the pointer is cleared before the member is destroyed.
void FortifyFileTest::TearDown() { AfxSetHeadlessDriver(nullptr); }
