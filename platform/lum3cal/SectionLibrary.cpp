/*
 * Stores the user's sections as rows of one SQLite table, with SQLite called through Sqlite()
 * after LoadSqlite has succeeded. Open sets m_db, which Load, Add and Remove then use without
 * testing it, so a successful Open has to come first. Each of those three prepares a statement
 * that finalizes itself on every return path, and reports failure as false with a text in error.
 */
#include "SectionLibrary.h"


#include <filesystem>
#include <memory>

#include <mfc/CString.h>
#include <vemo/SqliteLibrary.h>

namespace {

// Also places points after the dimensions: 3 + 5 = 8 is its column in Load, counted from 0, and
// its parameter in Add, counted from 1. A change here must go with the table definition and both
// statements.
constexpr int kMaxDimensions = 5;
// How long a call waits for another toolbox writing the same library before it gives up.
constexpr int kBusyTimeoutMs = 3000;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { Sqlite().finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Empty on failure, with error set; on success error is left as it was.
Statement Prepare(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  if (Sqlite().prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) error = Sqlite().errmsg(db);
  return Statement(statement);
}

}  // namespace

SectionLibrary::~SectionLibrary() {
  if (m_db) Sqlite().close(m_db);
}

bool SectionLibrary::Open(const std::wstring& folder, std::string& error) {
  const std::filesystem::path dir(folder);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  const std::string path = (dir / kFileName).string();
  if (!LoadSqlite(error)) return false;
  if (Sqlite().open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and the message must be read
    // from it before it is closed. Clearing m_db afterwards keeps the destructor from closing it
    // again.
    error = m_db ? Sqlite().errmsg(m_db) : "out of memory";
    Sqlite().close(m_db);
    m_db = nullptr;
    return false;
  }
  Sqlite().busy_timeout(m_db, kBusyTimeoutMs);
  // An existing table is left as it is by IF NOT EXISTS, so columns it may lack are added
  // separately.
  return Execute(
             "CREATE TABLE IF NOT EXISTS sections ("
             "id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, shape TEXT NOT NULL,"
             "d1 REAL, d2 REAL, d3 REAL, d4 REAL, d5 REAL, points TEXT)",
             error) &&
         AddColumnIfMissing("d5", "REAL", error) && AddColumnIfMissing("points", "TEXT", error);
}

// A library made before the column existed gets it, empty.
bool SectionLibrary::AddColumnIfMissing(const std::string& column, const char* type, std::string& error) const {
  std::string ignored;
  // Preparing is enough, because SQLite resolves column names then; no row is read.
  if (Prepare(m_db, ("SELECT " + column + " FROM sections LIMIT 0").c_str(), ignored)) return true;
  return Execute(("ALTER TABLE sections ADD COLUMN " + column + " " + type).c_str(), error);
}

bool SectionLibrary::Execute(const char* sql, std::string& error) const {
  char* message = nullptr;
  if (Sqlite().exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // The message belongs to SQLite, so it is copied before being freed.
  error = message ? message : Sqlite().errmsg(m_db);
  Sqlite().free(message);
  return false;
}

bool SectionLibrary::Load(std::vector<StoredSection>& sections, std::string& error) const {
  sections.clear();
  Statement statement =
      Prepare(m_db, "SELECT id, name, shape, d1, d2, d3, d4, d5, points FROM sections ORDER BY id", error);
  if (!statement) return false;
  int rc;
  while ((rc = Sqlite().step(statement.get())) == SQLITE_ROW) {
    const auto* shapeKey = reinterpret_cast<const char*>(Sqlite().column_text(statement.get(), 2));
    const SectionShapeInfo* info = FindSectionShape(FromUtf8(shapeKey ? shapeKey : ""));
    if (!info) continue;
    StoredSection section;
    section.id = Sqlite().column_int64(statement.get(), 0);
    const auto* name = reinterpret_cast<const char*>(Sqlite().column_text(statement.get(), 1));
    section.name = FromUtf8(name ? name : "");
    section.input.shape = info->shape;
    // A NULL column reads as 0, so a row older than d5 gets the value of an optional dimension
    // left out.
    for (size_t i = 0; i < info->dimensions.size(); ++i) {
      section.input.dims.push_back(Sqlite().column_double(statement.get(), 3 + static_cast<int>(i)));
    }
    const auto* points = reinterpret_cast<const char*>(Sqlite().column_text(statement.get(), 3 + kMaxDimensions));
    std::wstring ignored;
    if (info->shape == SectionShape::Polygon && !ParseRegion(FromUtf8(points ? points : ""), section.input.region, ignored)) {
      continue;
    }
    if (!SectionInputError(section.input).empty()) continue;
    sections.push_back(std::move(section));
  }
  // The loop also ends on an error, and then sections holds just the rows read before it.
  if (rc != SQLITE_DONE) {
    error = Sqlite().errmsg(m_db);
    return false;
  }
  return true;
}

bool SectionLibrary::Add(StoredSection& section, std::string& error) {
  Statement statement =
      Prepare(m_db, "INSERT INTO sections (name, shape, d1, d2, d3, d4, d5, points) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              error);
  if (!statement) return false;
  const std::string name = ToUtf8(section.name);
  const std::string shape = ToUtf8(SectionShapeOf(section.input.shape).key);
  const std::string points = ToUtf8(RegionText(section.input.region));
  Sqlite().bind_text(statement.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
  Sqlite().bind_text(statement.get(), 2, shape.c_str(), -1, SQLITE_TRANSIENT);
  // Dimensions 200 and 400 fill parameters 3 and 4; 5 to 7 become NULL.
  for (int i = 0; i < kMaxDimensions; ++i) {
    if (static_cast<size_t>(i) < section.input.dims.size()) {
      Sqlite().bind_double(statement.get(), 3 + i, section.input.dims[i]);
    } else {
      Sqlite().bind_null(statement.get(), 3 + i);
    }
  }
  if (section.input.shape == SectionShape::Polygon) {
    Sqlite().bind_text(statement.get(), 3 + kMaxDimensions, points.c_str(), -1, SQLITE_TRANSIENT);
  } else {
    Sqlite().bind_null(statement.get(), 3 + kMaxDimensions);
  }
  if (Sqlite().step(statement.get()) != SQLITE_DONE) {
    error = Sqlite().errmsg(m_db);
    return false;
  }
  // This value is kept per connection, so another program's insert cannot change it.
  section.id = Sqlite().last_insert_rowid(m_db);
  return true;
}

bool SectionLibrary::Remove(long long id, std::string& error) {
  Statement statement = Prepare(m_db, "DELETE FROM sections WHERE id = ?", error);
  if (!statement) return false;
  Sqlite().bind_int64(statement.get(), 1, id);
  // An id that matches no row also ends in SQLITE_DONE and counts as success.
  if (Sqlite().step(statement.get()) != SQLITE_DONE) {
    error = Sqlite().errmsg(m_db);
    return false;
  }
  return true;
}
