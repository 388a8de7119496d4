#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <tests/support/TestSupport.h>
#include <vemo/CVemoSave.h>

#include "RecordingDriver.h"

namespace {

class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    CVemoSave::Close();
    path = TestHome() + "store.sqlite";
    Reopen();
  }
  void TearDown() override { CVemoSave::Close(); }

  void Reopen() {
    CVemoSave::Close();
    std::string error;
    ASSERT_TRUE(CVemoSave::Open(path, error)) << error;
  }

  std::string path;
};

CString Key(int i) {
  CString key;
  key.Format(L"Stream/Value%d", i);
  return key;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST_F(StoreTest, DoubleReadsBackBitForBitAfterReopen) {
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
                           123456789.0,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(CVemoSave::SetValue(Key(i), values[i]));
  Reopen();
  for (size_t i = 0; i < std::size(values); ++i) {
    double read = 42.0;
    EXPECT_TRUE(CVemoSave::GetValue(Key(i), read, 42.0));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(values[i])) << "value " << values[i];
  }
}

TEST_F(StoreTest, NaNReadsBackAsNaN) {
  const double payloadNaN = std::bit_cast<double>(0x7FF8'0000'0000'1234ull);
  ASSERT_TRUE(CVemoSave::SetValue(L"T/NaN", payloadNaN));
  ASSERT_TRUE(CVemoSave::SetValue(L"T/NegativeNaN", -std::numeric_limits<double>::quiet_NaN()));
  Reopen();
  double read = 0.0;
  EXPECT_TRUE(CVemoSave::GetValue(L"T/NaN", read, 1.0));
  EXPECT_TRUE(std::isnan(read));
  read = 0.0;
  EXPECT_TRUE(CVemoSave::GetValue(L"T/NegativeNaN", read, 1.0));
  EXPECT_TRUE(std::isnan(read));
}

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
  const CString texts[] = {
      L"",
      L"方程的实根：\r\nX1=1.000\r\nX2=-2.500\r\n",
      L"抗震设防烈度：８度（0.20g），第一组",
      L"emoji \U0001F600 and tab\t",
      L"quote ' and \"; DROP TABLE value_store; --",
  };
  for (size_t i = 0; i < std::size(texts); ++i) ASSERT_TRUE(CVemoSave::SetValue(Key(i), texts[i]));
  ASSERT_TRUE(CVemoSave::SetValue(L"键/名称'", CString(L"中文键")));
  Reopen();
  for (size_t i = 0; i < std::size(texts); ++i) {
    CString read;
    EXPECT_TRUE(CVemoSave::GetValue(Key(i), read, L"default"));
    EXPECT_EQ(read, texts[i]);
  }
  CString read;
  EXPECT_TRUE(CVemoSave::GetValue(L"键/名称'", read, L""));
  EXPECT_EQ(read, L"中文键");
}

TEST_F(StoreTest, FirstUseOpensTheDefaultStore) {
  CVemoSave::Close();
  std::filesystem::remove(path);
  ASSERT_FALSE(CVemoSave::IsOpen());
  int n = 0;
  EXPECT_FALSE(CVemoSave::GetValue(L"T/Int", n, 5));
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(CVemoSave::IsOpen());
  ASSERT_TRUE(CVemoSave::SetValue(L"T/Int", 8));
  CVemoSave::Close();
  EXPECT_TRUE(std::filesystem::exists(TestHome() + "store.sqlite"));
  EXPECT_TRUE(CVemoSave::GetValue(L"T/Int", n, 5));
  EXPECT_EQ(n, 8);
}

TEST_F(StoreTest, OpenCreatesMissingFolders) {
  std::string error;
  const std::string nested = TestHome() + "a/b/store.sqlite";
  ASSERT_TRUE(CVemoSave::Open(nested, error)) << error;
  ASSERT_TRUE(CVemoSave::SetValue(L"T/Int", 1));
  EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST_F(StoreTest, FileThatIsNoDatabaseFailsOpenAndStaysUnchanged) {
  CVemoSave::Close();
  std::string garbage;
  for (int i = 0; i < 200; ++i) garbage += "this is a user's text file, not a database\n";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << garbage;
  }
  std::string error;
  EXPECT_FALSE(CVemoSave::Open(path, error));
  EXPECT_FALSE(CVemoSave::IsOpen());
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("not a database"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(path), garbage);
}

TEST_F(StoreTest, FolderInPlaceOfTheFileFailsOpen) {
  CVemoSave::Close();
  const std::string folder = TestHome() + "folder.sqlite";
  std::filesystem::create_directories(folder);
  std::string error;
  EXPECT_FALSE(CVemoSave::Open(folder, error));
  EXPECT_NE(error.find(folder), std::string::npos) << error;
}

TEST_F(StoreTest, FailedWriteIsReportedAndReturnsFalse) {
  ASSERT_TRUE(CVemoSave::SetValue(L"QFCHG/Coef1", 1.5));
  // Another process holds the store for writing past the store's wait.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  RecordingDriver driver;
  EXPECT_FALSE(CVemoSave::SetValue(L"QFCHG/Coef1", 2.5));
  ASSERT_EQ(driver.messages.size(), 1u);
  EXPECT_NE(driver.messages[0].find(L"QFCHG/Coef1"), std::wstring::npos);
  EXPECT_NE(driver.messages[0].find(L"SetValue"), std::wstring::npos);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  double d = 0;
  EXPECT_TRUE(CVemoSave::GetValue(L"QFCHG/Coef1", d, 0));
  EXPECT_EQ(d, 1.5);
  EXPECT_TRUE(CVemoSave::SetValue(L"QFCHG/Coef1", 3.5));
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
      if (!CVemoSave::SetValue(Key(i), i + 0.25) || !CVemoSave::SetValue(L"Text/" + Key(i), text)) _exit(3);
      if (write(progress[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  close(progress[1]);
  int confirmed = -1;
  for (int i = 0; confirmed < 200 && read(progress[0], &i, sizeof i) == sizeof i;) confirmed = i;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  for (int i = 0; read(progress[0], &i, sizeof i) == sizeof i;) confirmed = i;
  close(progress[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
  ASSERT_GE(confirmed, 200);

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
