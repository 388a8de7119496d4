/*
 * Keeps named sections in one SQLite table, over a connection that Open makes and the destructor
 * closes. Each operation on the rows prepares its own statement, which is finalized when the
 * method ends; failures come back as false with a message in error. A section is stored as its
 * shape's key, its dimensions in the order SectionShapes lists them and, for polygons, the text of
 * RegionText. Load reverses this with FindSectionShape and ParseRegion and passes each row through
 * SectionInputError before handing it out.
 */
#include "SectionLibrary.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include <mfc/CString.h>

namespace {

// These are d1 to d5 in the table; the points column follows them, so Load finds it at 3 + 5 = 8.
// A shape with more dimensions needs new columns and changes to both statements.
constexpr int kMaxDimensions = 5;
// How long a call waits for another toolbox writing the same library before it gives up.
constexpr int kBusyTimeoutMs = 3000;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) error = sqlite3_errmsg(db);
  return Statement(statement);
}

}  // namespace

SectionLibrary::~SectionLibrary() { sqlite3_close(m_db); }

bool SectionLibrary::Open(const std::wstring& folder, std::string& error) {
  const std::filesystem::path dir(folder);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  const std::string path = (dir / kFileName).string();
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails: it carries the message and still
    // has to be closed. Clearing m_db keeps the destructor from closing it again.
    error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    m_db = nullptr;
    return false;
  }
  sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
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
  // Preparing compiles the query against the table and fails when the column is unknown; no row is
  // read. Rows from before the column hold NULL, which Load reads as 0 for d5: a root radius of 0.
  if (Prepare(m_db, ("SELECT " + column + " FROM sections LIMIT 0").c_str(), ignored)) return true;
  return Execute(("ALTER TABLE sections ADD COLUMN " + column + " " + type).c_str(), error);
}

bool SectionLibrary::Execute(const char* sql, std::string& error) const {
  char* message = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(m_db);
  sqlite3_free(message);
  return false;
}

bool SectionLibrary::Load(std::vector<StoredSection>& sections, std::string& error) const {
  sections.clear();
  Statement statement =
      Prepare(m_db, "SELECT id, name, shape, d1, d2, d3, d4, d5, points FROM sections ORDER BY id", error);
  if (!statement) return false;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* shapeKey = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 2));
    const SectionShapeInfo* info = FindSectionShape(FromUtf8(shapeKey ? shapeKey : ""));
    if (!info) continue;
    StoredSection section;
    section.id = sqlite3_column_int64(statement.get(), 0);
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
    section.name = FromUtf8(name ? name : "");
    section.input.shape = info->shape;
    // Reads only the columns the shape uses: a rectangle takes d1 and d2. NULL reads as 0, so a
    // missing dimension that has to be positive makes SectionInputError drop the row below.
    for (size_t i = 0; i < info->dimensions.size(); ++i) {
      section.input.dims.push_back(sqlite3_column_double(statement.get(), 3 + static_cast<int>(i)));
    }
    const auto* points = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 3 + kMaxDimensions));
    std::wstring ignored;
    if (info->shape == SectionShape::Polygon && !ParseRegion(FromUtf8(points ? points : ""), section.input.region, ignored)) {
      continue;
    }
    if (!SectionInputError(section.input).empty()) continue;
    sections.push_back(std::move(section));
  }
  // The loop ends on an error too; only SQLITE_DONE means all rows were seen. The sections read
  // before an error stay in the list.
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(m_db);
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
  sqlite3_bind_text(statement.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement.get(), 2, shape.c_str(), -1, SQLITE_TRANSIENT);
  for (int i = 0; i < kMaxDimensions; ++i) {
    if (static_cast<size_t>(i) < section.input.dims.size()) {
      // Parameters count from 1 and columns from 0, yet Load also uses 3 + i for the dimensions,
      // because the INSERT has no id in front.
      sqlite3_bind_double(statement.get(), 3 + i, section.input.dims[i]);
    } else {
      sqlite3_bind_null(statement.get(), 3 + i);
    }
  }
  if (section.input.shape == SectionShape::Polygon) {
    sqlite3_bind_text(statement.get(), 3 + kMaxDimensions, points.c_str(), -1, SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_null(statement.get(), 3 + kMaxDimensions);
  }
  if (sqlite3_step(statement.get()) != SQLITE_DONE) {
    error = sqlite3_errmsg(m_db);
    return false;
  }
  section.id = sqlite3_last_insert_rowid(m_db);
  return true;
}

// Removing an id that is not in the table also succeeds: the DELETE simply matches no row.
bool SectionLibrary::Remove(long long id, std::string& error) {
  Statement statement = Prepare(m_db, "DELETE FROM sections WHERE id = ?", error);
  if (!statement) return false;
  sqlite3_bind_int64(statement.get(), 1, id);
  if (sqlite3_step(statement.get()) != SQLITE_DONE) {
    error = sqlite3_errmsg(m_db);
    return false;
  }
  return true;
}
