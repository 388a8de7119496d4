// The town database file: loading, the end-of-file rules, damaged files and the header write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fortify/CQuakeFortifyDataList.h>
#include <tests/support/TestSupport.h>
#include <vemo/TextConvert.h>

#include "FortifyFixture.h"

namespace {

using Messages = std::vector<std::wstring>;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::wstring> Cities(const CQuakeFortifyDataList& list) {
  std::vector<std::wstring> cities;
  for (const QuakeFortifyData* p = list.pFirst; p; p = p->pNext) cities.push_back(p->City);
  return cities;
}

// Two provinces, three towns.
FortifyBytes SmallFile() {
  FortifyBytes file;
  file.Head(3, 2, L"河北省", L"唐山", L"路北")
      .Index(L"首都和直辖市", L"A.0.1", 1, 70)
      .Index(L"河北省", L"A.0.2", 2, -5)
      .Record(L"首都和直辖市", L"北京", L"东城", 8, 0.2, 1, L"")
      .Record(L"河北省", L"唐山", L"路北", 8, 0.2, 1, L"城镇中心位于分界线")
      .Record(L"河北省", L"张家口", L"", -7, 0.15, 3, L"");
  return file;
}

FortifyBytes& TwoTowns(FortifyBytes& file) {
  return file.Record(L"P", L"c1", L"", 7, 0.1, 1, L"").Record(L"P", L"c2", L"", 7, 0.1, 1, L"");
}

using CQuakeFortifyDataListTest = FortifyFileTest;

TEST(QuakeFortifyRecords, StartWithTheirDefaults) {
  const QuakeFortifyData data;
  EXPECT_STREQ(data.Province, L"");
  EXPECT_STREQ(data.Remark, L"");
  EXPECT_EQ(data.Intensity, 6);
  EXPECT_EQ(data.Acceleration, 0.5);
  EXPECT_EQ(data.Group, 1);
  EXPECT_EQ(data.pNext, nullptr);
  const QuakeFortifyIndex index;
  EXPECT_EQ(index.Count, 0);
  EXPECT_EQ(index.Extra, 0);
  const CQuakeFortifyDataList list;
  EXPECT_EQ(list.Head.DataCount, 0u);
  EXPECT_EQ(list.Head.IndexCount, 0u);
  EXPECT_EQ(list.Index.GetSize(), 0);
  EXPECT_EQ(list.pFirst, nullptr);
}

TEST_F(CQuakeFortifyDataListTest, LoadsHeaderIndexAndTownsFieldByField) {
  WriteFortifyFile(SmallFile().Bytes());
  CQuakeFortifyDataList list;
  ASSERT_EQ(list.OnInitData(), 1);
  ASSERT_EQ(list.ReadFromDisk(), 1);
  EXPECT_EQ(m_recorder.messages, Messages{});

  EXPECT_STREQ(list.Head.HeadText1, L"HT1");
  EXPECT_STREQ(list.Head.HeadText2, L"头二");
  EXPECT_STREQ(list.Head.HeadText3, L"Head 3");
  EXPECT_STREQ(list.Head.HeadText4, L"第四段文字");
  EXPECT_EQ(list.Head.DataCount, 3u);
  EXPECT_EQ(list.Head.IndexCount, 2u);
  EXPECT_STREQ(list.Head.LastProvince, L"河北省");
  EXPECT_STREQ(list.Head.LastCity, L"唐山");
  EXPECT_STREQ(list.Head.LastDistrict, L"路北");

  ASSERT_EQ(list.Index.GetSize(), 2);
  EXPECT_STREQ(list.Index[0].Name, L"首都和直辖市");
  EXPECT_STREQ(list.Index[0].Code, L"A.0.1");
  EXPECT_EQ(list.Index[0].Count, 1);  // Count comes before Extra in the file
  EXPECT_EQ(list.Index[0].Extra, 70);
  EXPECT_STREQ(list.Index[1].Name, L"河北省");
  EXPECT_EQ(list.Index[1].Count, 2);
  EXPECT_EQ(list.Index[1].Extra, -5);

  ASSERT_EQ(Cities(list), (std::vector<std::wstring>{L"北京", L"唐山", L"张家口"}));
  const QuakeFortifyData* beijing = list.pFirst;
  const QuakeFortifyData* tangshan = beijing->pNext;
  const QuakeFortifyData* zhangjiakou = tangshan->pNext;
  EXPECT_STREQ(beijing->Province, L"首都和直辖市");
  EXPECT_STREQ(beijing->District, L"东城");
  EXPECT_STREQ(tangshan->Province, L"河北省");
  EXPECT_STREQ(tangshan->District, L"路北");
  EXPECT_STREQ(tangshan->Remark, L"城镇中心位于分界线");
  EXPECT_EQ(tangshan->Intensity, 8);
  EXPECT_EQ(tangshan->Acceleration, 0.2);
  EXPECT_EQ(tangshan->Group, 1);
  EXPECT_STREQ(zhangjiakou->District, L"");
  EXPECT_EQ(zhangjiakou->Intensity, -7);  // signed
  EXPECT_EQ(zhangjiakou->Acceleration, 0.15);
  EXPECT_EQ(zhangjiakou->Group, 3);
  EXPECT_EQ(zhangjiakou->pNext, nullptr);
}

// Records begin at byte 159 + 40 × IndexCount; the loader relies only on the two counts. A file
// that ends before DataCount records keeps the towns read whole and says it is incomplete.
TEST_F(CQuakeFortifyDataListTest, RecordsFollowTheHeaderAndIndexWhateverTheirCounts) {
  struct Case {
    const char* name;
    FortifyBytes file;
    std::vector<std::wstring> cities;
    Messages messages;
  };
  std::vector<Case> cases(5);
  cases[0].name = "IndexCount 0: records begin at byte 159";
  TwoTowns(cases[0].file.Head(2, 0));
  cases[0].cities = {L"c1", L"c2"};
  cases[1].name = "DataCount 0: no towns";
  TwoTowns(cases[1].file.Head(0, 1).Index(L"P", L"", 2, 0));
  cases[2].name = "more records announced than present, the last one cut short";
  TwoTowns(cases[2].file.Head(5, 0)).Raw(std::string(190, 'x'), 190);
  cases[2].cities = {L"c1", L"c2"};
  cases[2].messages = {L"城镇数据不全[ReadFromDisk]\r\n" + FromUtf8(FortifyPath()) +
                       L" 的城镇记录不全：文件头记有 5 个，只读到 2 个。删除此文件后重新打开，将复制安装的默认数据库。"};
  cases[3].name = "fewer records announced than present";
  TwoTowns(cases[3].file.Head(1, 0));
  cases[3].cities = {L"c1"};
  // Some 340 records are read at a time: a file of many, cut short inside the third read.
  cases[4].name = "many records, the last one cut short";
  cases[4].file.Head(1000, 0);
  for (int n = 1; n <= 800; ++n) {
    cases[4].cities.push_back(L"c" + std::to_wstring(n));
    cases[4].file.Record(L"P", cases[4].cities.back(), L"", 7, 0.1, 1, L"");
  }
  cases[4].file.Raw(std::string(100, 'x'), 100);
  cases[4].messages = {L"城镇数据不全[ReadFromDisk]\r\n" + FromUtf8(FortifyPath()) +
                       L" 的城镇记录不全：文件头记有 1000 个，只读到 800 个。删除此文件后重新打开，将复制安装的默认数据库。"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_recorder.messages.clear();
    WriteFortifyFile(c.file.Bytes());
    CQuakeFortifyDataList list;
    ASSERT_EQ(list.OnInitData(), 1);
    EXPECT_EQ(list.ReadFromDisk(), 1);
    EXPECT_EQ(Cities(list), c.cities);
    EXPECT_EQ(m_recorder.messages, c.messages);
  }
}

TEST_F(CQuakeFortifyDataListTest, ReadingAgainReplacesTheTownList) {
  WriteFortifyFile(SmallFile().Bytes());
  CQuakeFortifyDataList list;
  ASSERT_EQ(list.OnInitData(), 1);
  ASSERT_EQ(list.ReadFromDisk(), 1);
  ASSERT_EQ(list.ReadFromDisk(), 1);
  EXPECT_EQ(Cities(list).size(), 3u);
}

// A file that ends inside the header or the index, or whose index count is corrupt, is refused
// with a message naming the operation, and the file is left alone. A header read whole is
// taken; a header cut short and an index that could not be had are not.
TEST_F(CQuakeFortifyDataListTest, RefusesDamagedHeadersAndIndexes) {
  const std::string good = SmallFile().Bytes();
  FortifyBytes corrupt;
  corrupt.Head(3, 0xFFFFFFFFu).Index(L"P", L"", 3, 0);
  FortifyBytes larger;
  larger.Head(3, 60000).Index(L"P", L"", 3, 0);
  const struct {
    const char* name;
    std::string bytes;
    std::wstring message;
    DWORD indexCount;  // as the header reads; 0 for a header cut short
  } cases[] = {
      {"empty file", "", L"读取文件头失败[OnInitData]", 0},
      {"header cut at byte 158", good.substr(0, 158), L"读取文件头失败[OnInitData]", 0},
      {"index cut inside its second entry", good.substr(0, 159 + 40 + 39), L"读取索引失败[OnInitData]", 2},
      {"index announced but absent", good.substr(0, 159), L"读取索引失败[OnInitData]", 2},
      {"IndexCount 0xFFFFFFFF", corrupt.Bytes(), L"申请空间失败[OnInitData]", 0xFFFFFFFFu},
      {"IndexCount larger than the file holds", larger.Bytes(), L"读取索引失败[OnInitData]", 60000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_recorder.messages.clear();
    WriteFortifyFile(c.bytes);
    CQuakeFortifyDataList list;
    EXPECT_EQ(list.OnInitData(), 0);
    EXPECT_EQ(m_recorder.messages, Messages{c.message});
    const bool headerWhole = c.bytes.size() >= 159;
    EXPECT_EQ(list.Head.IndexCount, c.indexCount);
    EXPECT_EQ(list.Head.DataCount, headerWhole ? 3u : 0u);
    EXPECT_STREQ(list.Head.HeadText1, headerWhole ? L"HT1" : L"");
    EXPECT_EQ(list.Index.GetSize(), 0);
    EXPECT_EQ(ReadFortifyFile(), c.bytes);
  }
}

// A text field without a zero byte ends at the field's end (and within the text's room).
TEST_F(CQuakeFortifyDataListTest, TextFieldWithoutTerminatorEndsAtTheFieldsEnd) {
  FortifyBytes file;
  file.Raw("ABCDEF", 6)
      .Text(L"", 20)
      .Text(L"", 20)
      .Text(L"", 30)
      .U32(1)
      .U32(1)
      .Raw(std::string(25, 'p'), 25)
      .Text(L"", 20)
      .Text(L"", 30)
      .Raw(std::string(25, 'n'), 25)
      .Raw("1234567", 7)
      .U32(1)
      .U32(0)
      .Raw(ToGbk(CString(L"河北省河北省河北省河北省")), 25)  // 24 bytes, then the terminator
      .Raw(std::string(60, 'c'), 60)
      .Raw(std::string(30, 'd'), 30)
      .U32(9)
      .F64(0.4)
      .U32(2)
      .Raw(std::string(60, 'r'), 60);
  WriteFortifyFile(file.Bytes());
  CQuakeFortifyDataList list;
  ASSERT_EQ(list.OnInitData(), 1);
  ASSERT_EQ(list.ReadFromDisk(), 1);
  EXPECT_STREQ(list.Head.HeadText1, L"ABCDE");  // six bytes, room for five characters
  EXPECT_EQ(std::wstring(list.Head.LastProvince), std::wstring(24, L'p'));
  EXPECT_EQ(std::wstring(list.Index[0].Name), std::wstring(24, L'n'));
  EXPECT_STREQ(list.Index[0].Code, L"123456");
  EXPECT_EQ(list.Index[0].Count, 1);
  ASSERT_NE(list.pFirst, nullptr);
  EXPECT_STREQ(list.pFirst->Province, L"河北省河北省河北省河北省");
  EXPECT_EQ(std::wstring(list.pFirst->City), std::wstring(59, L'c'));
  EXPECT_EQ(std::wstring(list.pFirst->District), std::wstring(30, L'd'));  // room 60, field 30
  EXPECT_EQ(list.pFirst->Intensity, 9);
  EXPECT_EQ(list.pFirst->Acceleration, 0.4);
  EXPECT_EQ(list.pFirst->Group, 2);
  EXPECT_EQ(std::wstring(list.pFirst->Remark), std::wstring(59, L'r'));
}

TEST_F(CQuakeFortifyDataListTest, HeaderWriteChangesOnlyTheLastQuery) {
  const FortifyBytes file = SmallFile();
  WriteFortifyFile(file.Bytes());
  {
    CQuakeFortifyDataList list;
    ASSERT_EQ(list.OnInitData(), 1);
    ASSERT_EQ(list.ReadFromDisk(), 1);
    SetFortifyText(list.Head.LastProvince, L"山西省");
    SetFortifyText(list.Head.LastCity, L"");
    SetFortifyText(list.Head.LastDistrict, L"小店区");
    EXPECT_EQ(list.WriteHeadToDisk(), 1);
  }
  EXPECT_EQ(m_recorder.messages, Messages{});
  const std::string written = ReadFortifyFile();
  ASSERT_EQ(written.size(), file.Size());
  EXPECT_EQ(written.substr(159), file.Bytes().substr(159)) << "index and records untouched";
  EXPECT_EQ(written.substr(0, 84), file.Bytes().substr(0, 84)) << "header texts and counts as loaded";

  CQuakeFortifyDataList reloaded;
  ASSERT_EQ(reloaded.OnInitData(), 1);
  EXPECT_STREQ(reloaded.Head.HeadText2, L"头二");
  EXPECT_STREQ(reloaded.Head.HeadText4, L"第四段文字");
  EXPECT_EQ(reloaded.Head.DataCount, 3u);
  EXPECT_EQ(reloaded.Head.IndexCount, 2u);
  EXPECT_STREQ(reloaded.Head.LastProvince, L"山西省");
  EXPECT_STREQ(reloaded.Head.LastCity, L"");
  EXPECT_STREQ(reloaded.Head.LastDistrict, L"小店区");
}

// A text whose GBK form does not fit its field is cut at a character boundary, leaving room
// for the terminator and never overrunning into the next field.
TEST_F(CQuakeFortifyDataListTest, HeaderWriteShortensLongTextsAtACharacterBoundary) {
  WriteFortifyFile(SmallFile().Bytes());
  {
    CQuakeFortifyDataList list;
    ASSERT_EQ(list.OnInitData(), 1);
    SetFortifyText(list.Head.LastProvince, L"a一二三四五六七八九十一二三四五");  // 31 GBK bytes
    SetFortifyText(list.Head.LastCity, L"一二三四五六七八九十一二三四五六");   // room: 19 characters
    SetFortifyText(list.Head.LastDistrict, L"abcdefghij一二三四五六七八九十");  // 30 GBK bytes
    ASSERT_EQ(list.WriteHeadToDisk(), 1);
  }
  const std::string written = ReadFortifyFile();
  EXPECT_EQ(written[84 + 23], '\0');   // 'a' and 11 characters: 23 bytes, then the terminator
  EXPECT_EQ(written[109 + 18], '\0');  // 9 characters: 18 bytes
  EXPECT_EQ(written[129 + 28], '\0');  // 10 letters and 9 characters: 28 bytes
  EXPECT_EQ(written.substr(159), SmallFile().Bytes().substr(159));
  CQuakeFortifyDataList reloaded;
  ASSERT_EQ(reloaded.OnInitData(), 1);
  EXPECT_STREQ(reloaded.Head.LastProvince, L"a一二三四五六七八九十一");
  EXPECT_STREQ(reloaded.Head.LastCity, L"一二三四五六七八九");
  EXPECT_STREQ(reloaded.Head.LastDistrict, L"abcdefghij一二三四五六七八九");
}

TEST_F(CQuakeFortifyDataListTest, MissingFileFailsEveryOperation) {
  CQuakeFortifyDataList list;
  EXPECT_EQ(list.OnInitData(), 0);
  EXPECT_EQ(list.ReadFromDisk(), 0);
  EXPECT_EQ(list.WriteHeadToDisk(), 0);
  // The write after a failed load opens nothing: it has no cause to name.
  const std::wstring missing = L"\r\n" + FromUtf8(FortifyPath()) + L" 不存在。";
  EXPECT_EQ(m_recorder.messages, (Messages{L"打开文件失败[OnInitData]" + missing, L"文件指针为空[ReadFromDisk]" + missing,
                                           L"文件指针为空[ReadFromDisk]"}));
  EXPECT_FALSE(std::filesystem::exists(FortifyPath())) << "the file is never created";
}

TEST_F(CQuakeFortifyDataListTest, WriteProtectedFileCannotBeLoaded) {
  WriteFortifyFile(SmallFile().Bytes());
  ASSERT_EQ(chmod(FortifyPath().c_str(), 0444), 0);
  if (access(FortifyPath().c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore write protection";
  CQuakeFortifyDataList list;
  EXPECT_EQ(list.OnInitData(), 0);
  EXPECT_EQ(m_recorder.messages,
            Messages{L"打开文件失败[OnInitData]\r\n" + FromUtf8(FortifyPath()) + L" 不可读写（没有权限），未打开。"});
}

// The header goes back only into a file that loaded as a town database: after a failed load the
// file keeps every byte.
TEST_F(CQuakeFortifyDataListTest, ADamagedFileKeepsItsBytes) {
  FortifyBytes corrupt;
  corrupt.Head(3, 0xFFFFFFFFu, L"河北省", L"唐山").Index(L"P", L"", 3, 0);
  std::string text;
  for (int i = 0; i < 20; ++i) text += "root:x:0:0:root:/root:/bin/bash\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"header cut short", SmallFile().Bytes().substr(0, 100)},
      {"index cut short", SmallFile().Bytes().substr(0, 159 + 20)},
      {"IndexCount 0xFFFFFFFF", corrupt.Bytes()},
      {"a text file", text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFortifyFile(c.bytes);
    {
      CQuakeFortifyDataList list;
      ASSERT_EQ(list.OnInitData(), 0);
      m_recorder.messages.clear();
      SetFortifyText(list.Head.LastProvince, L"山西省");
      SetFortifyText(list.Head.LastCity, L"");
      EXPECT_EQ(list.WriteHeadToDisk(), 0);
      EXPECT_EQ(m_recorder.messages, Messages{L"文件指针为空[ReadFromDisk]"});
    }
    EXPECT_EQ(ReadFortifyFile(), c.bytes);
  }
}

// An index whose counts do not add up to the header's DataCount loads (the loader relies only on
// the counts), but the header is not written into a file the header and index contradict.
TEST_F(CQuakeFortifyDataListTest, AnIndexThatContradictsTheHeaderKeepsTheFileUnchanged) {
  FortifyBytes file;
  TwoTowns(file.Head(2, 1).Index(L"P", L"", 5, 0));
  WriteFortifyFile(file.Bytes());
  CQuakeFortifyDataList list;
  ASSERT_EQ(list.OnInitData(), 1);
  ASSERT_EQ(list.ReadFromDisk(), 1);
  EXPECT_EQ(Cities(list).size(), 2u);
  SetFortifyText(list.Head.LastProvince, L"P");
  EXPECT_EQ(list.WriteHeadToDisk(), 0);
  ASSERT_EQ(m_recorder.messages.size(), 1u);
  EXPECT_EQ(m_recorder.messages[0].rfind(L"文件指针为空[ReadFromDisk]\r\n", 0), 0u);
  EXPECT_NE(m_recorder.messages[0].find(L"QuakeFortify.dat 的分组索引与文件头的记录数不符"), std::wstring::npos);
  EXPECT_EQ(ReadFortifyFile(), file.Bytes());
}

// A link, a FIFO or a folder at the file's name is refused as no regular file, without following
// the link or waiting for a writer on the FIFO; what the link points to keeps its bytes.
TEST_F(CQuakeFortifyDataListTest, ANameThatIsNoRegularFileIsRefused) {
  const std::string target = TestHome() + "elsewhere.dat";
  const std::string towns = SmallFile().Bytes();
  {
    std::ofstream out(target, std::ios::binary);
    out << towns;
  }
  const std::wstring refused = L"打开文件失败[OnInitData]\r\n" + FromUtf8(FortifyPath()) +
                               L" 不是普通文件（符号链接、管道、设备或文件夹），未打开。";
  std::filesystem::create_directories(TestHome() + "data");
  const std::function<void()> makers[] = {
      [&] { std::filesystem::create_symlink(target, FortifyPath()); },
      [&] { ASSERT_EQ(mkfifo(FortifyPath().c_str(), 0644), 0); },
      [&] { std::filesystem::create_directory(FortifyPath()); },
  };
  for (const auto& make : makers) {
    std::filesystem::remove(FortifyPath());
    make();
    m_recorder.messages.clear();
    {
      CQuakeFortifyDataList list;
      EXPECT_EQ(list.OnInitData(), 0);
      EXPECT_EQ(list.ReadFromDisk(), 0);
      SetFortifyText(list.Head.LastProvince, L"山西省");
      EXPECT_EQ(list.WriteHeadToDisk(), 0);
    }
    ASSERT_EQ(m_recorder.messages.size(), 3u);
    EXPECT_EQ(m_recorder.messages[0], refused);
    EXPECT_EQ(m_recorder.messages[1].rfind(L"文件指针为空[ReadFromDisk]\r\n", 0), 0u);
    EXPECT_EQ(ReadFile(target), towns);
  }
}

// Header texts the program did not change go back byte for byte, even bytes that are no GBK text.
TEST_F(CQuakeFortifyDataListTest, UnchangedHeaderFieldsKeepTheirBytes) {
  FortifyBytes file;
  file.Raw("\xFF\x80zz", 6)
      .Raw("\x81\x20\xFE\xFF", 20)
      .Text(L"Head 3", 20)
      .Raw(std::string("ab\0garbage after the terminator", 30), 30)
      .U32(0)
      .U32(0)
      .Raw("\xFF\xFE" "prov", 25)
      .Raw("\x80" "city", 20)
      .Raw(std::string("d\0rest", 7), 30);
  WriteFortifyFile(file.Bytes());
  {
    CQuakeFortifyDataList list;
    ASSERT_EQ(list.OnInitData(), 1);
    SetFortifyText(list.Head.LastDistrict, L"小店区");  // the one field changed
    ASSERT_EQ(list.WriteHeadToDisk(), 1);
  }
  const std::string written = ReadFortifyFile();
  ASSERT_EQ(written.size(), file.Size());
  EXPECT_EQ(written.substr(0, 129), file.Bytes().substr(0, 129));
  EXPECT_EQ(written.substr(129, 30), ToGbk(CString(L"小店区")) + std::string(24, '\0'));
}

// A file put in place of the loaded one before the header is written keeps its bytes.
TEST_F(CQuakeFortifyDataListTest, AFileReplacedAfterLoadingIsNotWritten) {
  WriteFortifyFile(SmallFile().Bytes());
  CQuakeFortifyDataList list;
  ASSERT_EQ(list.OnInitData(), 1);
  FortifyBytes other;
  TwoTowns(other.Head(2, 0));
  WriteFortifyFile(other.Bytes());
  SetFortifyText(list.Head.LastProvince, L"山西省");
  EXPECT_EQ(list.WriteHeadToDisk(), 0);
  ASSERT_EQ(m_recorder.messages.size(), 1u);
  EXPECT_NE(m_recorder.messages[0].find(L"读入后已被替换或改动"), std::wstring::npos);
  EXPECT_EQ(ReadFortifyFile(), other.Bytes());
}

}  // namespace
