#include "CVemoSave.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include <mfc/MessageBox.h>
#include <orba/OrbaPath.h>

namespace {

// One row per key. The value column has no declared type, so SQLite keeps each value exactly as
// bound: a double as an 8-byte REAL (never folded into an integer, so -0.0 keeps its sign), an int
// as INTEGER, a text as TEXT. SQLite stores a NaN as NULL, which reads as no double.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS value_store (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kSelect = "SELECT value FROM value_store WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO value_store (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// How long a write waits for another process that holds the store.
constexpr int kBusyTimeoutMs = 3000;

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::string path;
  // Inside WriteAll: the reason the record cannot be stored, once a write failed.
  bool inWriteAll = false;
  std::string writeAllFailure;

  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  ~Store() { Close(); }

  void TakeFrom(Store& other) {
    Close();
    db = std::exchange(other.db, nullptr);
    select = std::exchange(other.select, nullptr);
    upsert = std::exchange(other.upsert, nullptr);
    path = std::move(other.path);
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
// Told to the user at the store's next use: where a damaged store was set aside.
std::wstring g_setAsideNotice;
// The last failure to open that the user was shown, so that reads do not repeat it.
std::string g_reportedOpenFailure;

std::string DefaultPath() { return ToUtf8(gKel_GetOrbaPath(ORBA_PATH_HOME).str()) + "store.sqlite"; }

// A write that failed without a system error number (SQLite does not always keep it): the
// conditions that make writes fail, looked at directly.
std::string UnexplainedWriteCause(const std::string& folder) {
  struct statvfs disk {};
  if (statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0) return "磁盘已满";
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return "文件超出了允许的大小";
  return "磁盘读写出错";
}

// Why an operation on the store at path failed, in the words a user acts on.
std::string Cause(sqlite3* db, const std::string& path) {
  if (!db) return "内存不足";
  const int primary = sqlite3_errcode(db) & 0xFF;
  const int error = sqlite3_system_errno(db);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    return "存储正被另一个程序使用，等待" + std::to_string(kBusyTimeoutMs / 1000) + "秒后仍未释放";
  if (primary == SQLITE_FULL || error == ENOSPC) return "磁盘已满";
  if (error == EDQUOT) return "磁盘配额已用完";
  if (error == EFBIG) return "文件超出了允许的大小";
  if (error == EROFS) return "存储所在的文件系统只读";
  if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || error == EACCES ||
      error == EPERM) {
    if (access(folder.c_str(), W_OK) != 0) return "文件夹不可写：" + folder;
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return "存储文件只读";
  }
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return "存储文件已损坏";
  if (primary == SQLITE_IOERR && error == 0) return UnexplainedWriteCause(folder);
  std::string text = sqlite3_errmsg(db);
  if (error != 0) text += std::string("（") + std::strerror(error) + "）";
  return text;
}

BOOL Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Whether the integrity check passes; FALSE also when it cannot run.
BOOL PassesIntegrityCheck(sqlite3* db) {
  sqlite3_stmt* check = nullptr;
  BOOL sound = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
               sqlite3_step(check) == SQLITE_ROW &&
               std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
  sqlite3_finalize(check);
  return sound;
}

enum class Opening { Opened, Damaged, Failed };

Opening OpenFile(const std::string& path, Store& store, std::string& cause) {
  store.path = path;
  if (sqlite3_open_v2(path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_busy_timeout(store.db, kBusyTimeoutMs) != SQLITE_OK ||
      // WAL with full synchronisation: each commit survives a crash.
      !Execute(store.db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL")) {
    const int primary = store.db ? sqlite3_errcode(store.db) & 0xFF : SQLITE_NOMEM;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return Opening::Damaged;
    cause = Cause(store.db, path);
    return Opening::Failed;
  }
  if (!PassesIntegrityCheck(store.db)) {
    const int primary = sqlite3_errcode(store.db) & 0xFF;
    if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM) return Opening::Damaged;
    cause = Cause(store.db, path);
    return Opening::Failed;
  }
  if (!Execute(store.db, kSchema) ||
      sqlite3_prepare_v2(store.db, kSelect, -1, &store.select, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(store.db, kUpsert, -1, &store.upsert, nullptr) != SQLITE_OK) {
    cause = Cause(store.db, path);
    return Opening::Failed;
  }
  return Opening::Opened;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves a damaged store and its journal files to a new name beside it (path.damaged-<time>);
// the store's own file is linked there first, so no earlier set-aside file is ever replaced.
// Returns why it could not, or an empty text.
std::string SetAside(const std::string& path, std::string& aside) {
  const std::string stamp = Timestamp();
  for (int n = 1;; ++n) {
    aside = path + ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
    if (link(path.c_str(), aside.c_str()) == 0) break;
    if (errno != EEXIST || n == 100) return std::strerror(errno);
  }
  for (const char* journal : {"-wal", "-shm"}) {
    if (std::rename((path + journal).c_str(), (aside + journal).c_str()) != 0 && errno != ENOENT)
      return std::strerror(errno);
  }
  if (unlink(path.c_str()) != 0) return std::strerror(errno);
  return "";
}

// Opens the store at path, setting a damaged one aside; FALSE with the cause when it cannot.
BOOL OpenAt(const std::string& path, std::string& cause) {
  CVemoSave::Close();
  std::error_code folderError;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
  if (folderError) {
    cause = "无法建立存储所在的文件夹（" + folderError.message() + "）";
    return FALSE;
  }
  // A FIFO or device would make SQLite wait or read what is no store.
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    cause = "存储文件不是普通文件（管道、设备或文件夹）";
    return FALSE;
  }
  Store store;
  Opening opening = OpenFile(path, store, cause);
  if (opening == Opening::Damaged) {
    store.Close();
    std::string aside;
    if (const std::string why = SetAside(path, aside); !why.empty()) {
      cause = "存储文件已损坏，且无法移到一旁（" + why + "）";
      return FALSE;
    }
    g_setAsideNotice = L"存储文件已损坏，已移到一旁：\r\n" + FromUtf8(aside) + L"\r\n已新建存储 " + FromUtf8(path) +
                       L"，以前保存的输入不在其中。";
    opening = OpenFile(path, store, cause);
    if (opening == Opening::Damaged) cause = "新建的存储无法使用";
  }
  if (opening != Opening::Opened) return FALSE;
  g_store.TakeFrom(store);
  return TRUE;
}

// The store ready for use, opened at its first use; a set-aside notice is shown here.
BOOL EnsureOpen(std::string& cause) {
  const BOOL open = CVemoSave::IsOpen() || OpenAt(DefaultPath(), cause);
  if (open) g_reportedOpenFailure.clear();
  if (!g_setAsideNotice.empty()) AfxMessageBox(std::exchange(g_setAsideNotice, {}).c_str(), MB_OK | MB_ICONWARNING);
  return open;
}

// The store file named in messages: the open one, else the one that failed to open.
std::wstring StoreName() { return FromUtf8(g_store.db ? g_store.path : DefaultPath()); }

void ReportOpenFailure(const std::string& cause) {
  if (cause == g_reportedOpenFailure) return;
  g_reportedOpenFailure = cause;
  CString text;
  text.Format(L"打开存储失败[CVemoSave]\r\n存储文件：%s\r\n原因：%s", StoreName().c_str(), FromUtf8(cause).c_str());
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// A stored value as read: its SQLite type and the field of that type.
struct StoredValue {
  int type = SQLITE_NULL;
  double real = 0;
  sqlite3_int64 integer = 0;
  std::string text;
};

BOOL ReadValue(const CString& key, StoredValue& stored) {
  if (!CVemoSave::Ready()) return FALSE;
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

// Inside WriteAll the first failure is kept for its one message; outside, each is shown.
void WriteFailed(const CString& key, const std::string& cause) {
  if (g_store.inWriteAll) {
    g_store.writeAllFailure = cause;
    return;
  }
  CString text;
  text.Format(L"保存数据失败[CVemoSave::SetValue]\r\n存储文件：%s\r\n%s：%s", StoreName().c_str(), key.GetString(),
              FromUtf8(cause).c_str());
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// Stores one value under key; bindValue binds it as parameter 2 of the upsert.
template <class BindValue>
BOOL WriteValue(const CString& key, BindValue bindValue) {
  // A record whose first value failed stores nothing more.
  if (g_store.inWriteAll && !g_store.writeAllFailure.empty()) return FALSE;
  std::string cause;
  if (!EnsureOpen(cause)) {
    WriteFailed(key, cause);
    return FALSE;
  }
  sqlite3_stmt* upsert = g_store.upsert;
  std::string keyText = ToUtf8(key.str());
  sqlite3_bind_text(upsert, 1, keyText.c_str(), static_cast<int>(keyText.size()), SQLITE_TRANSIENT);
  bindValue(upsert);
  const BOOL written = sqlite3_step(upsert) == SQLITE_DONE;
  if (!written) cause = Cause(g_store.db, g_store.path);
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  if (!written) WriteFailed(key, cause);
  return written;
}

// Runs write in one transaction; returns why the record was not stored, or an empty text.
std::string StoreRecord(const std::function<void()>& write) {
  std::string cause;
  if (!EnsureOpen(cause)) return cause;
  if (!Execute(g_store.db, "BEGIN IMMEDIATE")) return Cause(g_store.db, g_store.path);
  // Ends the transaction however write ends: what was not committed is rolled back.
  struct Transaction {
    ~Transaction() {
      g_store.inWriteAll = false;
      if (g_store.db && !sqlite3_get_autocommit(g_store.db)) Execute(g_store.db, "ROLLBACK");
    }
  } transaction;
  g_store.inWriteAll = true;
  g_store.writeAllFailure.clear();
  write();
  if (g_store.writeAllFailure.empty() && !Execute(g_store.db, "COMMIT"))
    g_store.writeAllFailure = Cause(g_store.db, g_store.path);
  return g_store.writeAllFailure;
}

}  // namespace

BOOL CVemoSave::GetValue(const CString& key, double& value, double defaultValue) {
  value = defaultValue;
  StoredValue stored;
  if (!ReadValue(key, stored)) return FALSE;
  // No tool stores a value that is no finite number: an infinity or a NaN (NULL) left by an
  // older version counts as absent, so the tool shows its default instead of a refused text.
  if (stored.type != SQLITE_FLOAT || !std::isfinite(stored.real)) return FALSE;
  value = stored.real;
  return TRUE;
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

BOOL CVemoSave::WriteAll(const std::function<void()>& write) {
  if (g_store.inWriteAll) {
    write();
    return g_store.writeAllFailure.empty();
  }
  const std::string cause = StoreRecord(write);
  if (cause.empty()) return TRUE;
  CString text;
  text.Format(L"保存数据失败[CVemoSave]\r\n存储文件：%s\r\n原因：%s\r\n这次的输入都没有保存。", StoreName().c_str(),
              FromUtf8(cause).c_str());
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
  return FALSE;
}

BOOL CVemoSave::Ready() {
  std::string cause;
  if (EnsureOpen(cause)) return TRUE;
  ReportOpenFailure(cause);
  return FALSE;
}

BOOL CVemoSave::Open(const std::string& path, std::string& error) {
  std::string cause;
  if (OpenAt(path, cause)) return TRUE;
  error = "cannot open the store " + path + ": " + cause;
  return FALSE;
}

BOOL CVemoSave::OpenDefault(std::string& error) { return Open(DefaultPath(), error); }

void CVemoSave::Close() { g_store.Close(); }

BOOL CVemoSave::IsOpen() { return g_store.db != nullptr; }
