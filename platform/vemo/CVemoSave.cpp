#include "CVemoSave.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <mfc/MessageBox.h>
#include <orba/OrbaPath.h>

#include "SqliteLibrary.h"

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
  // Why the store could not be opened for writing, when it was opened for reading only.
  std::string readOnlyCause;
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
    readOnlyCause = std::move(other.readOnlyCause);
  }

  void Close() {
    if (!db) return;
    Sqlite().finalize(select);
    Sqlite().finalize(upsert);
    Sqlite().close(db);
    select = upsert = nullptr;
    db = nullptr;
  }
};

Store g_store;
// Told to the user at the store's next use: where a damaged store was set aside, and that a store
// opened for reading only keeps none of this session's inputs.
std::wstring g_setAsideNotice;
std::wstring g_readOnlyNotice;
// Writes the user was told had failed.
int g_saveFailures = 0;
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
  const int primary = Sqlite().errcode(db) & 0xFF;
  const int error = Sqlite().system_errno(db);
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
  std::string text = Sqlite().errmsg(db);
  if (error != 0) text += std::string("（") + std::strerror(error) + "）";
  return text;
}

BOOL Execute(sqlite3* db, const char* sql) { return Sqlite().exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool IsBusy(int code) { return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED; }

// The end of the wait for another process while the store opens: SQLite's busy handler is not
// called for every lock an opening meets (a fresh store's journal mode and schema made by several
// processes at once), so a busy opening step is tried again until then.
using Clock = std::chrono::steady_clock;
Clock::time_point OpeningDeadline() { return Clock::now() + std::chrono::milliseconds(kBusyTimeoutMs); }

bool WaitAgain(int code, Clock::time_point deadline) {
  if (!IsBusy(code) || Clock::now() >= deadline) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

int ExecuteWaiting(sqlite3* db, const char* sql, Clock::time_point deadline) {
  int code;
  while (WaitAgain(code = Sqlite().exec(db, sql, nullptr, nullptr, nullptr), deadline)) {
  }
  return code;
}

// The texts of the first column of every row of sql (waiting while the store is busy); the code
// of the last step.
int Column(sqlite3* db, const char* sql, Clock::time_point deadline, std::vector<std::string>& texts) {
  int code;
  do {
    texts.clear();
    sqlite3_stmt* statement = nullptr;
    code = Sqlite().prepare_v2(db, sql, -1, &statement, nullptr);
    while (code == SQLITE_OK && (code = Sqlite().step(statement)) == SQLITE_ROW) {
      const unsigned char* text = Sqlite().column_text(statement, 0);
      texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      code = SQLITE_OK;
    }
    Sqlite().finalize(statement);
    if (code == SQLITE_DONE) code = SQLITE_OK;
  } while (WaitAgain(code, deadline));
  return code;
}

// Damaged, Foreign and Link are set aside; Failed is reported.
enum class Opening { Opened, Damaged, Foreign, Link, Failed };

// Opening's outcome for an SQLite code: damaged files are set aside, anything else is a failure.
Opening Failure(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Opening::Damaged : Opening::Failed;
}

// Damaged when the integrity check finds a fault; a check that cannot run for another reason (a
// busy store, a write error making the -shm) is a failure, not damage.
Opening CheckIntegrity(sqlite3* db, Clock::time_point deadline) {
  std::vector<std::string> result;
  const int code = Column(db, "PRAGMA integrity_check", deadline, result);
  if (code != SQLITE_OK) return Failure(code);
  return result == std::vector<std::string>{"ok"} ? Opening::Opened : Opening::Damaged;
}

// Whether the file holds our table and nothing else, or nothing yet: a database of other tables,
// or whose value_store has other columns, is some other program's.
Opening CheckSchema(sqlite3* db, Clock::time_point deadline) {
  std::vector<std::string> tables, columns;
  constexpr const char* kTables = "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
  int code = Column(db, kTables, deadline, tables);
  if (code == SQLITE_OK && tables == std::vector<std::string>{"value_store"})
    code = Column(db, "SELECT name FROM pragma_table_info('value_store')", deadline, columns);
  if ((code & 0xFF) == SQLITE_NOTADB || (code & 0xFF) == SQLITE_CORRUPT) return Opening::Damaged;
  if (code != SQLITE_OK) return Opening::Failed;
  if (tables.empty() || columns == std::vector<std::string>{"key", "value"}) return Opening::Opened;
  return Opening::Foreign;
}

// Opens the store at path read-write, never through a link at its name (SQLITE_OPEN_NOFOLLOW).
// The schema is looked at before anything is written, so another program's file stays as it is.
Opening OpenFile(const std::string& path, Store& store) {
  store.path = path;
  const Clock::time_point deadline = OpeningDeadline();
  int code = Sqlite().open_v2(path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
  if (code != SQLITE_OK) return Failure(code);
  Sqlite().busy_timeout(store.db, kBusyTimeoutMs);
  if (const Opening schema = CheckSchema(store.db, deadline); schema != Opening::Opened) return schema;
  // WAL with full synchronisation: each commit survives a crash.
  if ((code = ExecuteWaiting(store.db, "PRAGMA journal_mode = WAL", deadline)) != SQLITE_OK ||
      (code = ExecuteWaiting(store.db, "PRAGMA synchronous = FULL", deadline)) != SQLITE_OK)
    return Failure(code);
  if (const Opening integrity = CheckIntegrity(store.db, deadline); integrity != Opening::Opened) return integrity;
  if ((code = ExecuteWaiting(store.db, kSchema, deadline)) != SQLITE_OK) return Failure(code);
  if (Sqlite().prepare_v2(store.db, kSelect, -1, &store.select, nullptr) != SQLITE_OK ||
      Sqlite().prepare_v2(store.db, kUpsert, -1, &store.upsert, nullptr) != SQLITE_OK)
    return Opening::Failed;
  return Opening::Opened;
}

// A file URI of path: SQLite reads "?" and "#" in it, and "%" escapes.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7F) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

// Opens a store that cannot be written (a read-only folder or file, a full disk) for reading:
// read-only, where SQLite keeps the WAL index in memory when its -shm cannot be made, else as
// immutable. Another program's file is not read.
bool OpenForReading(const std::string& path, Store& store) {
  for (const bool immutable : {false, true}) {
    store.Close();
    store.path = path;
    const std::string name = immutable ? FileUri(path) + "?immutable=1" : path;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | (immutable ? SQLITE_OPEN_URI : 0);
    if (Sqlite().open_v2(name.c_str(), &store.db, flags, nullptr) != SQLITE_OK) continue;
    Sqlite().busy_timeout(store.db, kBusyTimeoutMs);
    const Opening schema = CheckSchema(store.db, OpeningDeadline());
    if (schema == Opening::Foreign || schema == Opening::Damaged) return false;
    if (schema == Opening::Opened && Sqlite().prepare_v2(store.db, kSelect, -1, &store.select, nullptr) == SQLITE_OK)
      return true;
  }
  store.Close();
  return false;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves a store that is not ours to use (damaged, a link, another program's) and its journal
// files to a new name beside it (path.damaged-<time>); the store's own name is linked there first
// (a link itself, not what it points to), so no earlier set-aside file is ever replaced.
// Returns why it could not, or an empty text.
std::string SetAside(const std::string& path, std::string& aside) {
  const std::string stamp = Timestamp();
  for (int n = 1;; ++n) {
    aside = path + ".damaged-" + stamp;
    if (n > 1) aside.append("-").append(std::to_string(n));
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

// What the user is told about a store set aside, by why it was.
std::wstring SetAsideReason(Opening opening, const std::string& path) {
  if (opening == Opening::Damaged) return L"存储文件已损坏";
  if (opening == Opening::Foreign) return L"存储文件不是本程序的存储（其中的表不同）";
  // A link.
  std::error_code error;
  const std::string target = std::filesystem::read_symlink(path, error).string();
  return L"存储文件是指向 " + FromUtf8(target) + L" 的链接（所指的文件没有改动）";
}

// Opens the store at path, setting aside one that is not ours to use; FALSE with the cause when
// it cannot be opened at all. A store that cannot be written is opened for reading.
BOOL OpenAt(const std::string& given, std::string& cause) {
  CVemoSave::Close();
  if (std::string why; !LoadSqlite(why)) {
    cause = "无法加载 SQLite 库（" + why + "）";
    return FALSE;
  }
  std::error_code folderError;
  std::filesystem::path folder = std::filesystem::path(given).parent_path();
  if (folder.empty()) folder = ".";
  std::filesystem::create_directories(folder, folderError);
  // Links in the folder's path are the user's choice; only a link at the store's own name is refused.
  if (!folderError) folder = std::filesystem::canonical(folder, folderError);
  if (folderError) {
    cause = "无法建立存储所在的文件夹（" + folderError.message() + "）";
    return FALSE;
  }
  const std::string path = (folder / std::filesystem::path(given).filename()).string();
  // A FIFO or device would make SQLite wait or read what is no store.
  struct stat status {};
  const bool exists = lstat(path.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
    cause = "存储文件不是普通文件（管道、设备或文件夹）";
    return FALSE;
  }
  Store store;
  Opening opening = exists && S_ISLNK(status.st_mode) ? Opening::Link : OpenFile(path, store);
  if (opening == Opening::Damaged || opening == Opening::Foreign || opening == Opening::Link) {
    const std::wstring reason = SetAsideReason(opening, path);
    store.Close();
    std::string aside;
    if (const std::string why = SetAside(path, aside); !why.empty()) {
      cause = ToUtf8(reason) + "，且无法移到一旁（" + why + "）";
      return FALSE;
    }
    g_setAsideNotice = reason + L"，已移到一旁：\r\n" + FromUtf8(aside) + L"\r\n已新建存储 " + FromUtf8(path) +
                       L"，以前保存的输入不在其中。";
    opening = OpenFile(path, store);
    if (opening != Opening::Opened && opening != Opening::Failed) {
      cause = "新建的存储无法使用";
      return FALSE;
    }
  }
  if (opening == Opening::Failed) {
    cause = Cause(store.db, path);
    const bool busy = store.db && IsBusy(Sqlite().errcode(store.db));
    store.Close();
    if (busy || !exists || !OpenForReading(path, store)) return FALSE;
    store.readOnlyCause = cause;
    g_readOnlyNotice = L"存储无法写入，以前保存的输入照常读出，这次的输入不会保存。\r\n存储文件：" + FromUtf8(path) +
                       L"\r\n原因：" + FromUtf8(cause);
  }
  g_store.TakeFrom(store);
  return TRUE;
}

// The store ready for use, opened at its first use; a set-aside notice is shown here.
BOOL EnsureOpen(std::string& cause) {
  const BOOL open = CVemoSave::IsOpen() || OpenAt(DefaultPath(), cause);
  if (open) g_reportedOpenFailure.clear();
  if (!g_setAsideNotice.empty()) AfxMessageBox(std::exchange(g_setAsideNotice, {}).c_str(), MB_OK | MB_ICONWARNING);
  if (!g_readOnlyNotice.empty()) AfxMessageBox(std::exchange(g_readOnlyNotice, {}).c_str(), MB_OK | MB_ICONWARNING);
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
  Sqlite().bind_text(select, 1, keyText.c_str(), static_cast<int>(keyText.size()), SQLITE_TRANSIENT);
  BOOL found = Sqlite().step(select) == SQLITE_ROW;
  if (found) {
    stored.type = Sqlite().column_type(select, 0);
    if (stored.type == SQLITE_FLOAT) stored.real = Sqlite().column_double(select, 0);
    if (stored.type == SQLITE_INTEGER) stored.integer = Sqlite().column_int64(select, 0);
    if (stored.type == SQLITE_TEXT) {
      stored.text.assign(reinterpret_cast<const char*>(Sqlite().column_text(select, 0)), Sqlite().column_bytes(select, 0));
    }
  }
  // Resetting ends the read transaction, so the next read sees other processes' writes.
  Sqlite().reset(select);
  Sqlite().clear_bindings(select);
  return found;
}

// Inside WriteAll the first failure is kept for its one message; outside, each is shown.
void WriteFailed(const CString& key, const std::string& cause) {
  if (g_store.inWriteAll) {
    g_store.writeAllFailure = cause;
    return;
  }
  ++g_saveFailures;
  CString text;
  text.Format(L"保存数据失败[CVemoSave::SetValue]\r\n存储文件：%s\r\n%s：%s", StoreName().c_str(), key.GetString(),
              FromUtf8(cause).c_str());
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// Why the open store takes no writes: it was opened for reading only; empty when it takes them.
std::string ReadOnlyCause() {
  if (g_store.readOnlyCause.empty()) return "";
  return "存储只能读出（" + g_store.readOnlyCause + "）";
}

// Stores one value under key; bindValue binds it as parameter 2 of the upsert.
template <class BindValue>
BOOL WriteValue(const CString& key, BindValue bindValue) {
  // A record whose first value failed stores nothing more.
  if (g_store.inWriteAll && !g_store.writeAllFailure.empty()) return FALSE;
  std::string cause;
  if (!EnsureOpen(cause) || !(cause = ReadOnlyCause()).empty()) {
    WriteFailed(key, cause);
    return FALSE;
  }
  sqlite3_stmt* upsert = g_store.upsert;
  std::string keyText = ToUtf8(key.str());
  Sqlite().bind_text(upsert, 1, keyText.c_str(), static_cast<int>(keyText.size()), SQLITE_TRANSIENT);
  bindValue(upsert);
  const BOOL written = Sqlite().step(upsert) == SQLITE_DONE;
  if (!written) cause = Cause(g_store.db, g_store.path);
  Sqlite().reset(upsert);
  Sqlite().clear_bindings(upsert);
  if (!written) WriteFailed(key, cause);
  return written;
}

// Runs write in one transaction; returns why the record was not stored, or an empty text.
std::string StoreRecord(const std::function<void()>& write) {
  std::string cause;
  if (!EnsureOpen(cause)) return cause;
  if (std::string readOnly = ReadOnlyCause(); !readOnly.empty()) return readOnly;
  if (!Execute(g_store.db, "BEGIN IMMEDIATE")) return Cause(g_store.db, g_store.path);
  // Ends the transaction however write ends: what was not committed is rolled back.
  struct Transaction {
    ~Transaction() {
      g_store.inWriteAll = false;
      if (g_store.db && !Sqlite().get_autocommit(g_store.db)) Execute(g_store.db, "ROLLBACK");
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
    if (std::isnan(value)) Sqlite().bind_null(statement, 2);
    else Sqlite().bind_double(statement, 2, value);
  });
}

BOOL CVemoSave::SetValue(const CString& key, int value) {
  return WriteValue(key, [value](sqlite3_stmt* statement) { Sqlite().bind_int(statement, 2, value); });
}

BOOL CVemoSave::SetValue(const CString& key, const CString& value) {
  std::string text = ToUtf8(value.str());
  return WriteValue(key, [&text](sqlite3_stmt* statement) {
    Sqlite().bind_text(statement, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  });
}

BOOL CVemoSave::WriteAll(const std::function<void()>& write) {
  if (g_store.inWriteAll) {
    write();
    return g_store.writeAllFailure.empty();
  }
  const std::string cause = StoreRecord(write);
  if (cause.empty()) return TRUE;
  ++g_saveFailures;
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

int CVemoSave::SaveFailures() { return g_saveFailures; }
