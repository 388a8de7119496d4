#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <lum3cal/SectionLibrary.h>
#include <mfc/CString.h>
#include <tests/support/TestSupport.h>

namespace {

std::wstring Folder() { return FromUtf8(TestHome() + "sections/nested/"); }

StoredSection Section(const wchar_t* name, SectionShape shape, std::vector<double> dims) {
  StoredSection s;
  s.name = name;
  s.shape = shape;
  s.dims = std::move(dims);
  return s;
}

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
    SectionLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(Folder(), error)) << error;
    StoredSection beam = Section(L"梁 'a'; DROP TABLE sections; --", SectionShape::WeldedI, {400, 200, 8, 12});
    StoredSection pipe = Section(L"钢管", SectionShape::Tube, {0.1, 0.3 / 7});
    ASSERT_TRUE(library.Add(beam, error)) << error;
    ASSERT_TRUE(library.Add(pipe, error)) << error;
    EXPECT_NE(beam.id, pipe.id);
  }
  std::vector<StoredSection> sections = LoadAll(Folder());
  ASSERT_EQ(2u, sections.size());
  EXPECT_EQ(L"梁 'a'; DROP TABLE sections; --", sections[0].name);
  EXPECT_EQ(SectionShape::WeldedI, sections[0].shape);
  EXPECT_EQ((std::vector<double>{400, 200, 8, 12}), sections[0].dims);
  EXPECT_EQ(L"钢管", sections[1].name);
  EXPECT_EQ(SectionShape::Tube, sections[1].shape);
  EXPECT_EQ((std::vector<double>{0.1, 0.3 / 7}), sections[1].dims);  // bit for bit

  {
    SectionLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(Folder(), error)) << error;
    ASSERT_TRUE(library.Remove(sections[0].id, error)) << error;
  }
  sections = LoadAll(Folder());
  ASSERT_EQ(1u, sections.size());
  EXPECT_EQ(L"钢管", sections[0].name);
}

TEST(SectionLibrary, OpenReportsAFolderThatCannotBeMade) {
  const std::string blocker = TestHome() + "file";
  std::fclose(std::fopen(blocker.c_str(), "w"));
  SectionLibrary library;
  std::string error;
  EXPECT_FALSE(library.Open(FromUtf8(blocker + "/sub/"), error));
  EXPECT_FALSE(error.empty());
}
