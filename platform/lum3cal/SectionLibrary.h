// The user's section library: a SQLite file in the browser's folder, created empty on first use.
#pragma once
#include <string>
#include <vector>

#include "SectionProperties.h"

struct sqlite3;

struct StoredSection {
  long long id = 0;
  std::wstring name;
  SectionInput input;
};

class SectionLibrary {
 public:
  static constexpr const char* kFileName = "sections.sqlite";

  SectionLibrary() = default;
  ~SectionLibrary();
  SectionLibrary(const SectionLibrary&) = delete;
  SectionLibrary& operator=(const SectionLibrary&) = delete;

  // Opens the library kept in folder, creating the folder and an empty library when missing.
  // The other operations need a library that opened.
  bool Open(const std::wstring& folder, std::string& error);
  // Every section, in the order added. Rows of a shape this program does not know, or that
  // describe no section, are left out.
  bool Load(std::vector<StoredSection>& sections, std::string& error) const;
  // Stores the section and gives it its id.
  bool Add(StoredSection& section, std::string& error);
  bool Remove(long long id, std::string& error);

 private:
  bool Execute(const char* sql, std::string& error) const;
  bool AddColumnIfMissing(const std::string& column, const char* type, std::string& error) const;
  sqlite3* m_db = nullptr;
};
