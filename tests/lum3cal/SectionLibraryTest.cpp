/*
 * Checks a SQLite store of cross-sections against real files under the test home. Sections added
 * through one SectionLibrary are read back through another, so what is compared has passed through
 * the file and not through memory. Open comes before Add, Load or Remove, and a failure shows as a
 * false return with text in the error string. The last test runs a second SQLite connection that
 * holds the file locked while the library works.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include <sqlite3.h>

#include <lum3cal/SectionLibrary.h>
#include <mfc/CString.h>
#include <tests/support/TestSupport.h>

namespace {

// The tests make neither of these two levels themselves and leave that to Open. They count the
// rows exactly, so sections left over in this folder would fail them.
std::wstring Folder() { return FromUtf8(TestHome() + "sections/nested/"); }

// Leaves the region empty and the id at its default; Add fills in the id.
StoredSection Section(const wchar_t* name, SectionShape shape, std::vector<double> dims) {
  StoredSection s;
  s.name = name;
  s.input.shape = shape;
  s.input.dims = std::move(dims);
  return s;
}

// EXPECT is needed here, since ASSERT returns without a value and does not compile in a function
// that returns one. After a failed Open, Load is therefore still called.
std::vector<StoredSection> LoadAll(const std::wstring& folder) {
  SectionLibrary library;
  std::string error;
  EXPECT_TRUE(library.Open(folder, error)) << error;
  std::vector<StoredSection> sections;
  EXPECT_TRUE(library.Load(sections, error)) << error;
  return sections;
}

}  // namespace

TEST(SectionLibrary, IsCreatedEmptyOnFirstUse) {
  EXPECT_TRUE(LoadAll(Folder()).empty());
  EXPECT_TRUE(std::filesystem::exists(TestHome() + "sections/nested/sections.sqlite"));
}

TEST(SectionLibrary, SectionsPersistAcrossReopeningAndCanBeRemoved) {
  {
    // The inner scope destroys this library before the file is opened again below.
    SectionLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(Folder(), error)) << error;
    // The quotes and the semicolon survive only if the name reaches SQLite as a value and not as
    // part of the statement's text.
    StoredSection beam = Section(L"梁 'a'; DROP TABLE sections; --", SectionShape::WeldedI, {400, 200, 8, 12, 13});
    // 0.3 / 7 has no short decimal form, so storing it with too few digits would fail the exact
    // comparison below.
    StoredSection pipe = Section(L"钢管", SectionShape::Tube, {0.1, 0.3 / 7});
    StoredSection plate = Section(L"板", SectionShape::Polygon, {});
    std::wstring parseError;
    ASSERT_TRUE(ParseRegion(L"0,0 300,0 300,0.1; 100,0.02 200,0.02 150,0.04", plate.input.region, parseError));
    ASSERT_TRUE(library.Add(beam, error)) << error;
    ASSERT_TRUE(library.Add(pipe, error)) << error;
    ASSERT_TRUE(library.Add(plate, error)) << error;
    EXPECT_NE(beam.id, pipe.id);
  }
  // The indices below rely on Load returning the sections in the order they were added.
  std::vector<StoredSection> sections = LoadAll(Folder());
  ASSERT_EQ(3u, sections.size());
  EXPECT_EQ(L"梁 'a'; DROP TABLE sections; --", sections[0].name);
  EXPECT_EQ(SectionShape::WeldedI, sections[0].input.shape);
  EXPECT_EQ((std::vector<double>{400, 200, 8, 12, 13}), sections[0].input.dims);
  EXPECT_EQ(L"钢管", sections[1].name);
  EXPECT_EQ(SectionShape::Tube, sections[1].input.shape);
  EXPECT_EQ((std::vector<double>{0.1, 0.3 / 7}), sections[1].input.dims);  // bit for bit
  EXPECT_EQ(SectionShape::Polygon, sections[2].input.shape);
  EXPECT_EQ(L"0,0 300,0 300,0.1; 100,0.02 200,0.02 150,0.04", RegionText(sections[2].input.region));

  {
    SectionLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(Folder(), error)) << error;
    // This id was read through an earlier library object, so ids have to stay the same across
    // reopening.
    ASSERT_TRUE(library.Remove(sections[0].id, error)) << error;
  }
  sections = LoadAll(Folder());
  ASSERT_EQ(2u, sections.size());
  EXPECT_EQ(L"钢管", sections[0].name);
}

// A library of the earlier layout (four dimensions, no corners) opens with its sections; rows
// that describe no section are left out rather than shown with broken properties.
TEST(SectionLibrary, OpensAnEarlierLibraryAndLeavesOutRowsThatAreNoSection) {
  const std::string folder = TestHome() + "old/";
  std::filesystem::create_directories(folder);
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open((folder + "sections.sqlite").c_str(), &db));
  // The tube is the row left out: twice its wall, 2·60 = 120, exceeds the diameter 100. The NULLs
  // of 'rect' lie beyond its two dimensions and do no harm, and the I-section's missing fifth
  // dimension, the root radius, reads as 0.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db,
                                    "CREATE TABLE sections (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
                                    " shape TEXT NOT NULL, d1 REAL, d2 REAL, d3 REAL, d4 REAL);"
                                    "INSERT INTO sections (name, shape, d1, d2, d3, d4) VALUES"
                                    " ('I', 'welded-i', 400, 200, 8, 12), ('bad', 'tube', 100, 60, NULL, NULL),"
                                    " ('rect', 'rectangle', 200, 400, NULL, NULL);",
                                    nullptr, nullptr, nullptr));
  sqlite3_close(db);
  const std::vector<StoredSection> sections = LoadAll(FromUtf8(folder));
  ASSERT_EQ(2u, sections.size());
  EXPECT_EQ((std::vector<double>{400, 200, 8, 12, 0}), sections[0].input.dims);
  EXPECT_EQ(L"rect", sections[1].name);
}

TEST(SectionLibrary, OpenReportsAFolderThatCannotBeMade) {
  const std::string blocker = TestHome() + "file";
  // A plain file stands where a parent folder is needed, so "sub" cannot be created beneath it.
  std::fclose(std::fopen(blocker.c_str(), "w"));
  SectionLibrary library;
  std::string error;
  EXPECT_FALSE(library.Open(FromUtf8(blocker + "/sub/"), error));
  EXPECT_FALSE(error.empty());
}

namespace {

// Another connection that holds the library's file locked for a moment, then lets it go.
class BriefWriter {
 public:
  // The lock is taken here, before the thread starts, so the library meets a locked file however
  // the threads are scheduled.
  explicit BriefWriter(const std::string& file) {
    EXPECT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &m_db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
    // The release needs its own thread because the test's thread is by then waiting inside Open or
    // Add.
    m_release = std::thread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    });
  }
  // Joining comes first: the thread still uses m_db until its COMMIT, and destroying a joinable
  // std::thread ends the program.
  ~BriefWriter() {
    m_release.join();
    sqlite3_close(m_db);
  }

 private:
  sqlite3* m_db = nullptr;
  std::thread m_release;
};

}  // namespace

// Another toolbox on the same data folder writing at the same moment (two browsers opened or
// adding at once): the library waits for it instead of failing with "database is locked".
TEST(SectionLibrary, WaitsForAnotherWriterOfTheSameFolder) {
  const std::string folder = TestHome() + "shared/";
  std::filesystem::create_directories(folder);
  SectionLibrary library;
  std::string error;
  {
    // This connection creates the file, so Open meets the lock while the database has no table
    // yet.
    BriefWriter other(folder + "sections.sqlite");
    ASSERT_TRUE(library.Open(FromUtf8(folder), error)) << error;
  }
  {
    // Here the library is already open, so it is Add that has to wait.
    BriefWriter other(folder + "sections.sqlite");
    StoredSection plate = Section(L"板", SectionShape::Rectangle, {200, 10});
    EXPECT_TRUE(library.Add(plate, error)) << error;
  }
  EXPECT_EQ(1u, LoadAll(FromUtf8(folder)).size());
}
