/*
 * Tests the CVemoSave key/value store on real SQLite files: what is written must read back
 * exactly, and a bad file, a locked or full store or a killed writer must not corrupt the last
 * good data. CVemoSave is called without an object, so the open store is state shared by the whole
 * process, and tests close and reopen it to make reads come from the file. A RecordingDriver on
 * the stack collects the messages shown during its lifetime, so where it is declared decides which
 * ones are counted. Resource limits, dropped rights and kills are confined to child processes,
 * which report back to the parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <tests/support/TestSupport.h>
#include <vemo/CVemoSave.h>

#include "RecordingDriver.h"

namespace {

// Each test starts with the store open at a path under TestHome(). File names are appended to
// TestHome() directly, so it has to end with a slash and give the same folder for the whole test.
class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    CVemoSave::Close();
    path = TestHome() + "store.sqlite";
    Reopen();
  }
  void TearDown() override { CVemoSave::Close(); }

  // Closing first makes later reads come from the file and not from anything the open store still
  // holds. A failed ASSERT leaves only this function, so a test that calls it runs on with the
  // failure recorded.
  void Reopen() {
    CVemoSave::Close();
    std::string error;
    ASSERT_TRUE(CVemoSave::Open(path, error)) << error;
  }

  // Also the path of the default store: tests that close the store and then read without Open
  // expect this same file to be used.
  std::string path;
};

// Different numbers give different keys, so a loop can write a series and find each value again:
// Key(3) is "Stream/Value3".
CString Key(int i) {
  CString key;
  key.Format(L"Stream/Value%d", i);
  return key;
}

// Binary mode and stream buffer iterators keep each byte, including whitespace and zeros. A file
// that cannot be opened gives an empty string and no error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST_F(StoreTest, DoubleReadsBackBitForBitAfterReopen) {
  // The edges of the double range: both zeros, the largest value, the smallest normal one and
  // denormals. 9007199254740993 is 2^53 + 1, which no double can hold, so the literal is already
  // rounded to 9007199254740992 before it is stored.
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -1.5,
                           0.1,
                           1.0 / 3.0,
                           1e308,
                           -1e308,
                           DBL_MAX,
                           DBL_MIN,
                           std::numeric_limits<double>::denorm_min(),
                           -3 * std::numeric_limits<double>::denorm_min(),
                           9007199254740993.0,
                           123456789.0};
  for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(CVemoSave::SetValue(Key(i), values[i]));
  Reopen();
  for (size_t i = 0; i < std::size(values); ++i) {
    // 42.0 is not in the list, so a value that was not found cannot pass for one that was.
    double read = 42.0;
    EXPECT_TRUE(CVemoSave::GetValue(Key(i), read, 42.0));
    // The bits are compared because == treats 0.0 and -0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(values[i])) << "value " << values[i];
  }
}

// No tool stores a value that is no number; one an older version stored reads as absent.
TEST_F(StoreTest, AValueThatIsNoFiniteNumberReadsAsTheDefault) {
  // Both infinities, a NaN with payload bits and a negative NaN, so a check for one particular NaN
  // pattern would not be enough.
  const double values[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::bit_cast<double>(0x7FF8'0000'0000'1234ull), -std::numeric_limits<double>::quiet_NaN()};
  // Storing such a value still succeeds; it is the read that turns it away.
  for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(CVemoSave::SetValue(Key(i), values[i]));
  Reopen();
  for (size_t i = 0; i < std::size(values); ++i) {
    // Starts at a value other than the default 1.5, so the check below proves that GetValue
    // assigned the default although it returned false.
    double read = 0.0;
    EXPECT_FALSE(CVemoSave::GetValue(Key(i), read, 1.5)) << "value " << values[i];
    EXPECT_EQ(read, 1.5) << "value " << values[i];
  }
}

// A value is found only under the type it was stored with. In each failing case the output
// variable still receives the caller's default, so callers may use it without looking at the
// result.
TEST_F(StoreTest, MissingKeyOrOtherTypeGivesTheDefault) {
  ASSERT_TRUE(CVemoSave::SetValue(L"T/Int", 7));
  ASSERT_TRUE(CVemoSave::SetValue(L"T/Double", 2.5));
  ASSERT_TRUE(CVemoSave::SetValue(L"T/Text", CString(L"12")));

  double d = 0;
  int n = 0;
  CString s;
  EXPECT_FALSE(CVemoSave::GetValue(L"T/Missing", d, 1.25));
  EXPECT_EQ(d, 1.25);
  EXPECT_FALSE(CVemoSave::GetValue(L"T/Missing", n, -3));
  EXPECT_EQ(n, -3);
  EXPECT_FALSE(CVemoSave::GetValue(L"T/Missing", s, L"默认"));
  EXPECT_EQ(s, L"默认");

  // No conversion takes place, even where it would lose nothing: the int 7 is not read as 7.0, and
  // the text "12" is not read as the number 12.
  EXPECT_FALSE(CVemoSave::GetValue(L"T/Int", d, 1.25));
  EXPECT_EQ(d, 1.25);
  EXPECT_FALSE(CVemoSave::GetValue(L"T/Text", n, -3));
  EXPECT_EQ(n, -3);
  EXPECT_FALSE(CVemoSave::GetValue(L"T/Double", s, L"默认"));
  EXPECT_EQ(s, L"默认");
  EXPECT_FALSE(CVemoSave::GetValue(L"T/Double", n, -3));
  EXPECT_EQ(n, -3);
}

TEST_F(StoreTest, ValuesSurviveReopenAndLastWriteWins) {
  ASSERT_TRUE(CVemoSave::SetValue(L"QFCHG/EquationType", 2));
  ASSERT_TRUE(CVemoSave::SetValue(L"QFCHG/EquationType", 4));
  ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/dX1", -12.75));
  ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/nMin", INT_MIN));
  // A key holds one value of one type. Storing text under a key that held an int replaces the int,
  // so the later int read must give its default 9 and not the old 3.
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/Mixed", 3));
  ASSERT_TRUE(CVemoSave::SetValue(L"DWHS/Mixed", CString(L"now text")));
  Reopen();
  int n = 0;
  double d = 0;
  CString s;
  EXPECT_TRUE(CVemoSave::GetValue(L"QFCHG/EquationType", n, 0));
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(CVemoSave::GetValue(L"NCHF/dX1", d, 0));
  EXPECT_EQ(d, -12.75);
  EXPECT_TRUE(CVemoSave::GetValue(L"NCHF/nMin", n, 0));
  EXPECT_EQ(n, INT_MIN);
  EXPECT_TRUE(CVemoSave::GetValue(L"DWHS/Mixed", s, L""));
  EXPECT_EQ(s, L"now text");
  EXPECT_FALSE(CVemoSave::GetValue(L"DWHS/Mixed", n, 9));
  EXPECT_EQ(n, 9);
}

TEST_F(StoreTest, TextRoundTripsExactly) {
  // The empty text must count as stored, not as missing. The others cover CRLF line ends,
  // full-width characters, a character beyond 16 bits, and quotes that would break an SQL
  // statement built by joining strings.
  const CString texts[] = {
      L"",
      L"方程的实根：\r\nX1=1.000\r\nX2=-2.500\r\n",
      L"抗震设防烈度：８度（0.20g），第一组",
      L"emoji \U0001F600 and tab\t",
      L"quote ' and \"; DROP TABLE value_store; --",
  };
  for (size_t i = 0; i < std::size(texts); ++i) ASSERT_TRUE(CVemoSave::SetValue(Key(i), texts[i]));
  // Keys need the same care as values: this one has Chinese characters and a single quote.
  ASSERT_TRUE(CVemoSave::SetValue(L"键/名称'", CString(L"中文键")));
  Reopen();
  for (size_t i = 0; i < std::size(texts); ++i) {
    CString read;
    // The default differs from all the texts, so reading back the empty one shows that it was
    // found.
    EXPECT_TRUE(CVemoSave::GetValue(Key(i), read, L"default"));
    EXPECT_EQ(read, texts[i]);
  }
  CString read;
  EXPECT_TRUE(CVemoSave::GetValue(L"键/名称'", read, L""));
  EXPECT_EQ(read, L"中文键");
}

TEST_F(StoreTest, FirstUseOpensTheDefaultStore) {
  // SetUp has already opened the store and created its file, so both are undone to reach the state
  // before a first use.
  CVemoSave::Close();
  std::filesystem::remove(path);
  ASSERT_FALSE(CVemoSave::IsOpen());
  int n = 0;
  // The read opens and creates the store as a side effect, even though the key is missing.
  EXPECT_FALSE(CVemoSave::GetValue(L"T/Int", n, 5));
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(CVemoSave::IsOpen());
  ASSERT_TRUE(CVemoSave::SetValue(L"T/Int", 8));
  CVemoSave::Close();
  EXPECT_TRUE(std::filesystem::exists(TestHome() + "store.sqlite"));
  // The store is closed again here, so this read has to reopen the default file and find the 8 in
  // it.
  EXPECT_TRUE(CVemoSave::GetValue(L"T/Int", n, 5));
  EXPECT_EQ(n, 8);
}

TEST_F(StoreTest, OpenCreatesMissingFolders) {
  std::string error;
  // Neither "a" nor "a/b" exists yet, so Open has to create more than one level. The fixture's
  // store is still open when this second path is given.
  const std::string nested = TestHome() + "a/b/store.sqlite";
  ASSERT_TRUE(CVemoSave::Open(nested, error)) << error;
  ASSERT_TRUE(CVemoSave::SetValue(L"T/Int", 1));
  EXPECT_TRUE(std::filesystem::exists(nested));
}

namespace {

// The files beside the store whose names begin with "store.sqlite.damaged-".
std::vector<std::string> SetAsideFiles(const std::string& home) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(home)) {
    const std::string name = entry.path().filename();
    // With start position 0, rfind can match only at the beginning, so this tests for a prefix.
    if (name.rfind("store.sqlite.damaged-", 0) == 0) found.push_back(entry.path());
  }
  // A directory is listed in no particular order; sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

// A store whose table page is overwritten: SQLite opens it, its integrity check fails.
std::string DamagedStore(const std::string& path) {
  CVemoSave::Close();
  std::string error;
  EXPECT_TRUE(CVemoSave::Open(path, error)) << error;
  // Enough rows to make the file longer than three 4096-byte pages, which the size check below
  // confirms before a page is overwritten.
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(CVemoSave::SetValue(Key(i), i + 0.5));
  // Closing the last connection moves SQLite's write-ahead log into the main file, so the bytes
  // read next are the whole store.
  CVemoSave::Close();
  std::string bytes = ReadFile(path);
  EXPECT_GT(bytes.size(), 3 * 4096u);
  // With 4096-byte pages, offset 4096 is the start of the second page. The first page, which holds
  // the file header, stays intact, so SQLite still takes the file for a database.
  for (size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = static_cast<char>(0xA5);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return bytes;
}

}  // namespace

// A store that is no database, or one that fails its integrity check, is set aside with its bytes
// under a name with a timestamp, a fresh store takes its place, and the user is told once where
// the old one is.
TEST_F(StoreTest, ADamagedStoreIsSetAsideAndReplaced) {
  std::string garbage;
  for (int i = 0; i < 200; ++i) garbage += "this is a user's text file, not a database\n";
  // Each maker puts a different bad file at the store's path and returns its exact bytes for the
  // later comparison.
  const std::function<std::string()> makers[] = {
      [&] {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << garbage;
        return garbage;
      },
      [&] { return DamagedStore(path); },
  };
  for (const auto& make : makers) {
    // Removes what the round before set aside, so that the count of exactly one below belongs to
    // this round.
    for (const std::string& old : SetAsideFiles(TestHome())) std::filesystem::remove(old);
    CVemoSave::Close();
    const std::string bytes = make();
    // Declared after make(), so that messages from building the bad file are not counted.
    RecordingDriver driver;
    std::string error;
    ASSERT_TRUE(CVemoSave::Open(path, error)) << error;
    const std::vector<std::string> aside = SetAsideFiles(TestHome());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), bytes) << "the damaged store is kept as it was";
    EXPECT_TRUE(driver.messages.empty()) << "told at the store's use";

    double d = 0;
    // DamagedStore had stored 1.5 under Key(1), so getting the default shows that the fresh store
    // takes nothing over. This first read brings the message, and the second read must not repeat
    // it.
    EXPECT_FALSE(CVemoSave::GetValue(Key(1), d, -1.0));
    EXPECT_EQ(d, -1.0);
    EXPECT_FALSE(CVemoSave::GetValue(Key(2), d, -1.0));
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_NE(driver.messages[0].find(L"存储文件已损坏"), std::wstring::npos);
    EXPECT_NE(driver.messages[0].find(FromUtf8(aside[0])), std::wstring::npos);
    EXPECT_TRUE(CVemoSave::SetValue(Key(1), 4.0));
    Reopen();
    EXPECT_TRUE(CVemoSave::GetValue(Key(1), d, -1.0));
    EXPECT_EQ(d, 4.0);
    // Had the reopen found the new store damaged, a second file would have been set aside.
    EXPECT_EQ(SetAsideFiles(TestHome()).size(), 1u) << "the fresh store is sound";
  }
}

TEST_F(StoreTest, AFolderOrFifoInPlaceOfTheFileFailsOpenWithoutWaiting) {
  CVemoSave::Close();
  const std::string folder = TestHome() + "folder.sqlite";
  const std::string fifo = TestHome() + "fifo.sqlite";
  std::filesystem::create_directories(folder);
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  // Open has to refuse it by its file type, or this test would hang.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& name : {folder, fifo}) {
    std::string error;
    EXPECT_FALSE(CVemoSave::Open(name, error));
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_NE(error.find("不是普通文件"), std::string::npos) << error;
  }
}

namespace {

// Another process holding the store for writing past the store's wait.
class OtherWriter {
 public:
  // A separate SQLite connection takes the write lock and keeps it until the destructor runs, so
  // the scope of the object is the time the store is busy. It needs a store that already exists
  // and is readable.
  explicit OtherWriter(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &m_db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // The transaction wrote nothing, so rolling it back only frees the lock.
  ~OtherWriter() {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
  }
  // Two copies would close the same connection twice.
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;

 private:
  sqlite3* m_db = nullptr;
};

}  // namespace

// A default store that cannot be opened is reported once to the reads of a record, and again to
// each "确定".
TEST_F(StoreTest, AStoreThatCannotBeOpenedIsReportedOnceToReads) {
  CVemoSave::Close();
  std::filesystem::remove(path);
  // A folder at the default store's path makes each attempt to open it fail.
  std::filesystem::create_directories(path);
  RecordingDriver driver;
  double d = 0;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(CVemoSave::GetValue(Key(i), d, 2.0));
  EXPECT_EQ(d, 2.0);
  ASSERT_EQ(driver.messages.size(), 1u);
  EXPECT_EQ(driver.messages[0].rfind(L"打开存储失败[CVemoSave]\r\n存储文件：" + FromUtf8(path) + L"\r\n原因：", 0), 0u)
      << ToUtf8(driver.messages[0]);
  // The callback ignores the result of SetValue, yet WriteAll has to return false. It adds a
  // single message of its own, which makes two in all.
  EXPECT_FALSE(CVemoSave::WriteAll([] { CVemoSave::SetValue(Key(0), 1.0); }));
  ASSERT_EQ(driver.messages.size(), 2u);
  EXPECT_EQ(driver.messages[1].rfind(L"保存数据失败[CVemoSave]\r\n存储文件：" + FromUtf8(path), 0), 0u)
      << ToUtf8(driver.messages[1]);
}

TEST_F(StoreTest, FailedWriteIsReportedAndReturnsFalse) {
  ASSERT_TRUE(CVemoSave::SetValue(L"QFCHG/Coef1", 1.5));
  RecordingDriver driver;
  {
    // The block ends the lock before the checks below, which need the store free again.
    OtherWriter other(path);
    EXPECT_FALSE(CVemoSave::SetValue(L"QFCHG/Coef1", 2.5));
  }
  ASSERT_EQ(driver.messages.size(), 1u);
  EXPECT_NE(driver.messages[0].find(L"QFCHG/Coef1"), std::wstring::npos);
  EXPECT_NE(driver.messages[0].find(L"SetValue"), std::wstring::npos);
  EXPECT_NE(driver.messages[0].find(L"存储正被另一个程序使用"), std::wstring::npos);
  double d = 0;
  EXPECT_TRUE(CVemoSave::GetValue(L"QFCHG/Coef1", d, 0));
  EXPECT_EQ(d, 1.5);
  // The failed write must leave no lock or open transaction behind, so the next write succeeds.
  EXPECT_TRUE(CVemoSave::SetValue(L"QFCHG/Coef1", 3.5));
}

namespace {

// Puts one value under all 18 keys, so a half-written record shows as a mix. Results of SetValue
// are ignored on purpose of the tests: WriteAll has to notice a failure by itself.
void WriteRecord(double value) {
  for (int i = 0; i < 18; ++i) CVemoSave::SetValue(Key(i), value);
}

// Every value of the record, when all hold the same one; NaN for a torn record.
double RecordValue() {
  // Gives -1 when the first key is missing, so tests that read a record back write positive
  // values. A later key that is missing reads as -1, differs from the first and also counts as
  // torn: 2.0 under Key(0) and 1.0 under Key(5) gives NaN.
  double first = 0;
  if (!CVemoSave::GetValue(Key(0), first, -1)) return -1;
  for (int i = 1; i < 18; ++i) {
    double d = 0;
    CVemoSave::GetValue(Key(i), d, -1);
    if (d != first) return std::numeric_limits<double>::quiet_NaN();
  }
  return first;
}

}  // namespace

// A record is stored whole or not at all; a store held by another process is waited for, and
// when it is not freed in time one message names the store and the reason and nothing is stored.
TEST_F(StoreTest, WriteAllStoresTheWholeRecordOrNothing) {
  RecordingDriver driver;
  ASSERT_TRUE(CVemoSave::WriteAll([] { WriteRecord(1.0); }));
  EXPECT_EQ(RecordValue(), 1.0);

  {
    OtherWriter other(path);
    EXPECT_FALSE(CVemoSave::WriteAll([] { WriteRecord(2.0); }));
  }
  // Eighteen values could not be stored, but the user gets one message for the record.
  ASSERT_EQ(driver.messages.size(), 1u);
  EXPECT_NE(driver.messages[0].find(L"保存数据失败[CVemoSave]"), std::wstring::npos);
  EXPECT_NE(driver.messages[0].find(FromUtf8(path)), std::wstring::npos);
  EXPECT_NE(driver.messages[0].find(L"存储正被另一个程序使用"), std::wstring::npos);
  EXPECT_EQ(RecordValue(), 1.0);

  // Held for less than the wait: the record is stored once the other process lets go.
  driver.messages.clear();
  // Held by pointer so that the thread can end the lock while WriteAll is waiting. This thread
  // leaves it alone until the join.
  auto other = std::make_unique<OtherWriter>(path);
  std::thread release([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    other.reset();
  });
  EXPECT_TRUE(CVemoSave::WriteAll([] { WriteRecord(3.0); }));
  release.join();
  EXPECT_TRUE(driver.messages.empty());
  Reopen();
  EXPECT_EQ(RecordValue(), 3.0);
}

// A disk that fills while the record is written: the reason is named, the record stays as it was.
TEST_F(StoreTest, AStoreThatCannotGrowKeepsTheLastRecordAndSaysWhy) {
  RecordingDriver driver;
  ASSERT_TRUE(CVemoSave::WriteAll([] { WriteRecord(1.0); }));
  CVemoSave::Close();
  const ChildRun child = RunInChild([&](std::string& message) {
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the store can report.
    signal(SIGXFSZ, SIG_IGN);
    std::string error;
    if (!CVemoSave::Open(path, error)) return 2;
    // Leaves room for 4096 bytes beyond the present file, far less than the 200000 characters of
    // the big text, so the record cannot be completed.
    const rlim_t size = std::filesystem::file_size(path) + 4096;
    const rlimit limit{size, size};
    setrlimit(RLIMIT_FSIZE, &limit);
    const CString big(std::wstring(200000, L'x').c_str());
    const BOOL stored = CVemoSave::WriteAll([&big] {
      WriteRecord(2.0);
      CVemoSave::SetValue(L"Big/Text", big);
    });
    // The child records messages in its own copy of the driver, which the parent cannot see, so
    // the text travels back in the report. Exit code 0 means the write failed as expected, 2 that
    // the store did not open, 4 that the record was stored.
    message = driver.messages.size() == 1 ? ToUtf8(driver.messages[0]) : "messages: " + std::to_string(driver.messages.size());
    return stored ? 4 : 0;
  });
  const std::string& message = child.report;
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.code, 0) << message;
  EXPECT_NE(message.find("保存数据失败[CVemoSave]"), std::string::npos) << message;
  EXPECT_NE(message.find("文件超出了允许的大小"), std::string::npos) << message;
  Reopen();
  // The small values written before the big text must be undone with it: 1.0 is expected, not 2.0
  // or a mix.
  EXPECT_EQ(RecordValue(), 1.0);
  CString text;
  EXPECT_FALSE(CVemoSave::GetValue(L"Big/Text", text, L""));
}

// A store in a folder the user cannot write to is named as such.
TEST_F(StoreTest, AFolderThatIsNotWritableIsNamed) {
  CVemoSave::Close();
  const std::string folder = TestHome() + "readonly";
  std::filesystem::create_directories(folder);
  chmod(folder.c_str(), 0555);
  // Root can write in spite of mode 0555, so the case cannot be produced there and the test is
  // skipped.
  if (access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore write protection";
  std::string error;
  EXPECT_FALSE(CVemoSave::Open(folder + "/store.sqlite", error));
  EXPECT_NE(error.find("文件夹不可写：" + folder), std::string::npos) << error;
}

// A writer killed at any moment leaves the last record it committed, whole.
TEST_F(StoreTest, KilledWriterNeverLeavesATornRecord) {
  // An SQLite connection must not be carried across a fork, so the store is closed before each one
  // and the child opens its own.
  CVemoSave::Close();
  constexpr int kRounds = 20;
  int torn = 0, lost = 0;
  for (int round = 0; round < kRounds; ++round) {
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(progress[0]);
      std::string error;
      // The child leaves with _exit, so it does not run the test program's exit handlers or flush
      // output buffers copied from the parent. The different codes show which step failed.
      if (!CVemoSave::Open(path, error)) _exit(2);
      for (int i = 1;; ++i) {
        // The round is part of the value, so a record left from an earlier round cannot pass for
        // one of this round: round 3, record 7 is 300007.
        const double value = round * 100000.0 + i;
        if (!CVemoSave::WriteAll([value] { WriteRecord(value); })) _exit(3);
        // Sent only after WriteAll has returned true, so whatever the parent reads was already
        // committed. A write this small to a pipe is not split, so no partial double arrives.
        if (write(progress[1], &value, sizeof value) != sizeof value) _exit(4);
      }
    }
    // The parent has to close its copy of the write end, or its reads would not see the end of the
    // pipe after the child is gone.
    close(progress[1]);
    double confirmed = -1, value = 0;
    // The first record confirmed, then a kill a little later, mostly in the middle of a record.
    if (read(progress[0], &value, sizeof value) == sizeof value) confirmed = value;
    // Evaluated as 500 + ((997 * round) % 5000), which spreads the kills between 500 and 5499
    // microseconds: round 6 gives 500 + 982 = 1482.
    std::this_thread::sleep_for(std::chrono::microseconds(500 + 997 * round % 5000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(progress[0], &value, sizeof value) == sizeof value) confirmed = value;
    close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
    ASSERT_GT(confirmed, 0);

    Reopen();
    const double stored = RecordValue();
    if (std::isnan(stored)) ++torn;
    // The record committed last is the confirmed one or the one after it (killed before it confirmed).
    else if (stored != confirmed && stored != confirmed + 1) ++lost;
    CVemoSave::Close();
  }
  std::cout << "kill -9 rounds: " << kRounds << ", torn records: " << torn << ", lost records: " << lost << '\n';
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(lost, 0);
}

TEST_F(StoreTest, KilledWriterLeavesEveryConfirmedValue) {
  CVemoSave::Close();
  int progress[2];
  ASSERT_EQ(pipe(progress), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The writer: stores values without end and confirms each one after SetValue returned.
    close(progress[0]);
    std::string error;
    if (!CVemoSave::Open(path, error)) _exit(2);
    for (int i = 0;; ++i) {
      CString text;
      text.Format(L"第%d项", i);
      // The number and the text are stored by separate calls, and the index is confirmed only when
      // both have succeeded.
      if (!CVemoSave::SetValue(Key(i), i + 0.25) || !CVemoSave::SetValue(L"Text/" + Key(i), text)) _exit(3);
      if (write(progress[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  close(progress[1]);
  int confirmed = -1;
  // Waits for at least 200 confirmations; the read also ends the loop if the writer stops early.
  for (int i = 0; confirmed < 200 && read(progress[0], &i, sizeof i) == sizeof i;) confirmed = i;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Collects confirmations still in the pipe from before the kill, because those values must be in
  // the store too.
  for (int i = 0; read(progress[0], &i, sizeof i) == sizeof i;) confirmed = i;
  close(progress[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
  ASSERT_GE(confirmed, 200);

  // Checked with plain SQLite before the store is reopened: CVemoSave::Open would set a damaged
  // file aside and put a fresh one in its place, hiding the damage.
  sqlite3* check = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &check), SQLITE_OK);
  sqlite3_stmt* integrity = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(check, "PRAGMA integrity_check", -1, &integrity, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(integrity), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(integrity, 0)), "ok");
  sqlite3_finalize(integrity);
  sqlite3_close(check);

  Reopen();
  for (int i = 0; i <= confirmed; ++i) {
    double d = -1;
    CString text;
    CString expected;
    expected.Format(L"第%d项", i);
    ASSERT_TRUE(CVemoSave::GetValue(Key(i), d, -1)) << "value " << i << " of " << confirmed;
    ASSERT_EQ(d, i + 0.25);
    ASSERT_TRUE(CVemoSave::GetValue(L"Text/" + Key(i), text, L""));
    ASSERT_EQ(text, expected);
  }
}

namespace {

// Returns the first column of each row, through a read-only connection so that looking cannot
// change the store. The query must not yield NULL, since each text is turned directly into a
// std::string.
std::vector<std::string> Column(const std::string& path, const char* sql) {
  std::vector<std::string> texts;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (sqlite3_step(statement) == SQLITE_ROW)
    texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return texts;
}

// The connection is closed before returning, so a caller can read the finished file byte for byte.
void MakeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

}  // namespace

// A store that is not ours to use is set aside like a damaged one, never written: a link at its
// name (to the user's own database elsewhere), a database of another program's tables, and one
// whose value_store has other columns. The user is told once, in Chinese, and the tool stores
// into a fresh store.
TEST_F(StoreTest, AStoreThatIsNotOursIsSetAsideAndNeverWritten) {
  struct Case {
    const char* name;
    const char* sql;   // the database made, at the store's name or where the link points
    bool link;
    // The text the message has to begin with, which depends on why the file was refused.
    const wchar_t* told;
  };
  const Case cases[] = {
      {"link to a foreign database", "CREATE TABLE notes (id INTEGER, body TEXT); INSERT INTO notes VALUES (1, 'x')",
       true, L"存储文件是指向 "},
      {"link to a database like ours", "CREATE TABLE value_store (key TEXT PRIMARY KEY NOT NULL, value)", true,
       L"存储文件是指向 "},
      {"other tables", "CREATE TABLE notes (id INTEGER, body TEXT); INSERT INTO notes VALUES (1, 'x')", false,
       L"存储文件不是本程序的存储"},
      {"other columns", "CREATE TABLE value_store (key TEXT PRIMARY KEY, number REAL, text TEXT)", false,
       L"存储文件不是本程序的存储"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemoSave::Close();
    for (const std::string& old : SetAsideFiles(TestHome())) std::filesystem::remove(old);
    // A -wal or -shm file left from the round before would be taken as belonging to the new
    // database. Where path is a link, remove deletes the link and not its target.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    const std::string own = TestHome() + "elsewhere/own.sqlite";
    std::filesystem::remove_all(TestHome() + "elsewhere");
    std::filesystem::create_directories(TestHome() + "elsewhere");
    MakeDatabase(c.link ? own : path, c.sql);
    if (c.link) std::filesystem::create_symlink(own, path);
    const std::string bytes = ReadFile(c.link ? own : path);

    RecordingDriver driver;
    std::string error;
    ASSERT_TRUE(CVemoSave::Open(path, error)) << error;
    ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/dX1", 2.5));
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0].find(c.told), 0u) << ToUtf8(driver.messages[0]);
    EXPECT_NE(driver.messages[0].find(L"已移到一旁"), std::wstring::npos) << ToUtf8(driver.messages[0]);
    const std::vector<std::string> aside = SetAsideFiles(TestHome());
    ASSERT_EQ(aside.size(), 1u);
    // For a link, the link itself is moved aside, still pointing to the same target; the database
    // it points to stays where it is.
    EXPECT_EQ(std::filesystem::is_symlink(aside[0]), c.link);
    if (c.link) {
      EXPECT_EQ(std::filesystem::read_symlink(aside[0]), own);
      EXPECT_EQ(ReadFile(own), bytes) << "the linked file is not written";
      // A -wal file here would mean that SQLite had opened the linked database in the store's
      // journal mode.
      EXPECT_FALSE(std::filesystem::exists(own + "-wal"));
    } else {
      EXPECT_EQ(ReadFile(aside[0]), bytes);
    }
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    CVemoSave::Close();
    EXPECT_EQ(Column(path, "SELECT key FROM value_store"), std::vector<std::string>{"NCHF/dX1"});
  }
}

// A store that cannot be written still gives the inputs it remembers (SQLite's WAL cannot make
// its -shm in a read-only folder, nor beyond a file size limit), with one message that this
// session's inputs will not be saved; "确定" then fails and says why.
TEST_F(StoreTest, AStoreThatCannotBeWrittenIsReadWithOneMessage) {
  ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/dX1", 2.5));
  ASSERT_TRUE(CVemoSave::SetValue(L"NCHF/strText", CString(L"记住的")));
  CVemoSave::Close();
  // The child must find no -shm file, since having to create one is what fails under both limits.
  ASSERT_FALSE(std::filesystem::exists(path + "-shm"));
  enum class Limit { ReadOnlyFolder, FileSize };
  for (const Limit limit : {Limit::ReadOnlyFolder, Limit::FileSize}) {
    SCOPED_TRACE(limit == Limit::ReadOnlyFolder ? "read-only folder" : "file size limit");
    const ChildRun child = RunInChild([limit](std::string& told) {
      signal(SIGXFSZ, SIG_IGN);
      if (limit == Limit::ReadOnlyFolder) {
        // Write protection binds only a user without the rights to ignore it.
        if (chmod(TestHome().c_str(), 0555) != 0 || (getuid() == 0 && setuid(65534) != 0)) return 2;
      } else {
        // SQLite makes its -shm file 32 KB in size, so a limit of 4096 bytes prevents it.
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
      }
      RecordingDriver driver;
      double d = 0;
      CString text;
      const bool read = CVemoSave::GetValue(L"NCHF/dX1", d, -1) && d == 2.5 &&
                        CVemoSave::GetValue(L"NCHF/strText", text, L"") && text == L"记住的";
      const BOOL saved = CVemoSave::WriteAll([] { CVemoSave::SetValue(L"NCHF/dX1", 7.0); });
      // Each message is followed by a separator, so the parent can tell where one ends and count
      // them.
      for (const std::wstring& message : driver.messages) told += ToUtf8(message) + "\n--\n";
      return read && !saved ? 0 : 4;
    });
    const std::string& told = child.report;
    // Gives the folder back its write permission, which the next round and the final Reopen need.
    chmod(TestHome().c_str(), 0700);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.code, 0) << told;
    EXPECT_EQ(told.find("存储无法写入，以前保存的输入照常读出，这次的输入不会保存。\r\n存储文件：" + path), 0u) << told;
    // The separator is four characters long, so this is where the second message starts.
    const size_t second = told.find("\n--\n") + 4;
    EXPECT_EQ(told.find("保存数据失败[CVemoSave]", second), second) << told;
    EXPECT_NE(told.find("原因：存储只能读出", second), std::string::npos) << told;
    // The separator after the second message must end the text, which rules out a third.
    EXPECT_EQ(told.find("\n--\n", second) + 4, told.size()) << "two messages, no more: " << told;
  }
  Reopen();
  double d = 0;
  EXPECT_TRUE(CVemoSave::GetValue(L"NCHF/dX1", d, -1));
  EXPECT_EQ(d, 2.5);
}

// Processes that use a fresh store at the same moment wait for each other while its journal mode
// and table are made: none says the store is held by another program.
TEST_F(StoreTest, ABurstOfFirstUsesOfAFreshStoreWaits) {
  CVemoSave::Close();
  constexpr int kRounds = 15, kProcesses = 12;
  int failures = 0;
  std::string firstFailure;
  for (int round = 0; round < kRounds; ++round) {
    // A new folder in each round, so that the processes compete each time to create the file, its
    // journal mode and its table.
    const std::string fresh = TestHome() + "burst" + std::to_string(round) + "/store.sqlite";
    int start[2], report[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(report), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(start[1]);
        close(report[0]);
        char go;
        // Nothing is ever written to this pipe: read returns 0 once all write ends are closed.
        // That is why each child closes its own copy first; one left open would keep them all
        // waiting.
        if (read(start[0], &go, 1) != 0) _exit(2);  // all start when the pipe closes
        RecordingDriver driver;
        std::string error;
        const bool stored = CVemoSave::Open(fresh, error) && CVemoSave::WriteAll([i] { WriteRecord(i); });
        std::string told = error;
        for (const std::wstring& message : driver.messages) told += ToUtf8(message);
        if (!stored && write(report[1], told.data(), told.size()) < 0) _exit(3);
        _exit(stored ? 0 : 1);
      }
      children.push_back(child);
    }
    close(start[0]);
    // Closed here so that reading the reports can reach the end once the children have exited.
    close(report[1]);
    // Closing the last write end releases all the waiting children at once.
    close(start[1]);
    // The reports are read before waiting for the children, so a child cannot get stuck writing to
    // a full pipe.
    const std::string told = ReadAndClose(report[0]);
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
    }
    if (firstFailure.empty()) firstFailure = told;
  }
  EXPECT_EQ(failures, 0) << firstFailure;
}
