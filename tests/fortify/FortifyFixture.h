// Fixture files for the town database tests, written byte by byte as the file format lays
// them out, and the messages the code under test shows.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <mfc/HeadlessDriver.h>

// The bytes of a QuakeFortify.dat, appended field by field (little-endian, no padding).
class FortifyBytes {
 public:
  // Raw bytes of a text field, padded with zeros to the width (no terminator when they fill it).
  FortifyBytes& Raw(std::string_view bytes, size_t width);
  // The GBK form of a text and its terminator.
  FortifyBytes& Text(const std::wstring& text, size_t width);
  FortifyBytes& U32(std::uint32_t value);
  FortifyBytes& F64(double value);

  FortifyBytes& Head(std::uint32_t dataCount, std::uint32_t indexCount, const std::wstring& province = L"",
                     const std::wstring& city = L"", const std::wstring& district = L"");
  FortifyBytes& Index(const std::wstring& name, const std::wstring& code, std::int32_t count, std::int32_t extra);
  FortifyBytes& Record(const std::wstring& province, const std::wstring& city, const std::wstring& district,
                       std::int32_t intensity, double acceleration, std::int32_t group, const std::wstring& remark);

  const std::string& Bytes() const { return m_bytes; }
  size_t Size() const { return m_bytes.size(); }

 private:
  std::string m_bytes;
};

// The path of QuakeFortify.dat in the test's data folder.
std::string FortifyPath();
// Writes the bytes as the test's QuakeFortify.dat (creating the data folder).
void WriteFortifyFile(const std::string& bytes);
std::string ReadFortifyFile();
// Points VEMO_SHARE at an empty folder, so that the data folder is seeded with nothing.
void UseEmptyShare();

// Answers message boxes with OK and records their texts; a modal dialog is a test failure.
class MessageRecorder : public CHeadlessDriver {
 public:
  void RunModal(CDialog& dialog) override;
  int MessageBox(const CString& text, UINT type) override;
  void Output(const std::string& jsonObject) override;
  std::vector<std::wstring> messages;
};

// Each test starts without the shipped database, its messages recorded.
class FortifyFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  MessageRecorder m_recorder;
};
