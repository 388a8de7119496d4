#include "CVemoSave.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include <mfc/MessageBox.h>
#include <orba/OrbaPath.h>

namespace {

// One row per key. The value column has no declared type, so SQLite keeps each value exactly as
// bound: a double as an 8-byte REAL (never folded into an integer, so -0.0 keeps its sign), an int
// as INTEGER, a text as TEXT. SQLite stores a NaN as NULL; a NULL value therefore reads as NaN.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS value_store (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kSelect = "SELECT value FROM value_store WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO value_store (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// How long a write waits for another process that holds the store.
constexpr int kBusyTimeoutMs = 1000;

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;

  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  ~Store() { Close(); }

  void TakeFrom(Store& other) {
    Close();
    db = std::exchange(other.db, nullptr);
    select = std::exchange(other.select, nullptr);
    upsert = std::exchange(other.upsert, nullptr);
  }

  void Close() {
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    select = upsert = nullptr;
    db = nullptr;
  }
};

Store g_store;

std::string LastError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

BOOL Execute(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return TRUE;
  error = message ? message : LastError(db);
  sqlite3_free(message);
  return FALSE;
}

// The store is opened on first use: the default one when the host opened none.
BOOL EnsureOpen(std::string& error) { return CVemoSave::IsOpen() || CVemoSave::OpenDefault(error); }

// A stored value as read: its SQLite type and the field of that type.
struct StoredValue {
  int type = SQLITE_NULL;
  double real = 0;
  sqlite3_int64 integer = 0;
  std::string text;
};

BOOL ReadValue(const CString& key, StoredValue& stored) {
  std::string error;
  if (!EnsureOpen(error)) return FALSE;
  sqlite3_stmt* select = g_store.select;
  std::string keyText = ToUtf8(key.str());
  sqlite3_bind_text(select, 1, keyText.c_str(), static_cast<int>(keyText.size()), SQLITE_TRANSIENT);
  BOOL found = sqlite3_step(select) == SQLITE_ROW;
  if (found) {
    stored.type = sqlite3_column_type(select, 0);
    if (stored.type == SQLITE_FLOAT) stored.real = sqlite3_column_double(select, 0);
    if (stored.type == SQLITE_INTEGER) stored.integer = sqlite3_column_int64(select, 0);
    if (stored.type == SQLITE_TEXT) {
      stored.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), sqlite3_column_bytes(select, 0));
    }
  }
  // Resetting ends the read transaction, so the next read sees other processes' writes.
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return found;
}

void ReportWriteFailure(const CString& key, const std::string& reason) {
  CString text;
  text.Format(L"保存数据失败[CVemoSave::SetValue]\r\n%s：%s", key.GetString(), FromUtf8(reason).c_str());
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// Stores one value under key; bindValue binds it as parameter 2 of the upsert.
template <class BindValue>
BOOL WriteValue(const CString& key, BindValue bindValue) {
  std::string error;
  if (!EnsureOpen(error)) {
    ReportWriteFailure(key, error);
    return FALSE;
  }
  sqlite3_stmt* upsert = g_store.upsert;
  std::string keyText = ToUtf8(key.str());
  sqlite3_bind_text(upsert, 1, keyText.c_str(), static_cast<int>(keyText.size()), SQLITE_TRANSIENT);
  bindValue(upsert);
  BOOL written = sqlite3_step(upsert) == SQLITE_DONE;
  if (!written) error = LastError(g_store.db);
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  if (!written) ReportWriteFailure(key, error);
  return written;
}

}  // namespace

BOOL CVemoSave::GetValue(const CString& key, double& value, double defaultValue) {
  value = defaultValue;
  StoredValue stored;
  if (!ReadValue(key, stored)) return FALSE;
  switch (stored.type) {
    case SQLITE_FLOAT:
      value = stored.real;
      return TRUE;
    case SQLITE_NULL:
      value = std::numeric_limits<double>::quiet_NaN();
      return TRUE;
  }
  return FALSE;
}

BOOL CVemoSave::GetValue(const CString& key, int& value, int defaultValue) {
  value = defaultValue;
  StoredValue stored;
  if (!ReadValue(key, stored) || stored.type != SQLITE_INTEGER) return FALSE;
  if (stored.integer < std::numeric_limits<int>::min() || stored.integer > std::numeric_limits<int>::max()) return FALSE;
  value = static_cast<int>(stored.integer);
  return TRUE;
}

BOOL CVemoSave::GetValue(const CString& key, CString& value, const CString& defaultValue) {
  value = defaultValue;
  StoredValue stored;
  if (!ReadValue(key, stored) || stored.type != SQLITE_TEXT) return FALSE;
  value = FromUtf8(stored.text);
  return TRUE;
}

BOOL CVemoSave::SetValue(const CString& key, double value) {
  return WriteValue(key, [value](sqlite3_stmt* statement) {
    if (std::isnan(value)) sqlite3_bind_null(statement, 2);
    else sqlite3_bind_double(statement, 2, value);
  });
}

BOOL CVemoSave::SetValue(const CString& key, int value) {
  return WriteValue(key, [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); });
}

BOOL CVemoSave::SetValue(const CString& key, const CString& value) {
  std::string text = ToUtf8(value.str());
  return WriteValue(key, [&text](sqlite3_stmt* statement) {
    sqlite3_bind_text(statement, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  });
}

BOOL CVemoSave::Open(const std::string& path, std::string& error) {
  Close();
  std::error_code folderError;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
  if (folderError) {
    error = "cannot create the folder of the store " + path + ": " + folderError.message();
    return FALSE;
  }
  Store store;
  BOOL ready = sqlite3_open_v2(path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
               sqlite3_busy_timeout(store.db, kBusyTimeoutMs) == SQLITE_OK &&
               // WAL with full synchronisation: each committed SetValue survives a crash.
               Execute(store.db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", error) &&
               Execute(store.db, kSchema, error) &&
               sqlite3_prepare_v2(store.db, kSelect, -1, &store.select, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(store.db, kUpsert, -1, &store.upsert, nullptr) == SQLITE_OK;
  if (!ready) {
    if (error.empty()) error = LastError(store.db);
    error = "cannot open the store " + path + ": " + error;
    return FALSE;
  }
  g_store.TakeFrom(store);
  return TRUE;
}

BOOL CVemoSave::OpenDefault(std::string& error) {
  return Open(ToUtf8(gKel_GetOrbaPath(ORBA_PATH_HOME).str()) + "store.sqlite", error);
}

void CVemoSave::Close() { g_store.Close(); }

BOOL CVemoSave::IsOpen() { return g_store.db != nullptr; }
