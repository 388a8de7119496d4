// SQLite, loaded when first used, as a delay-loaded library is: a tool that opens neither the
// keyed store nor the section library never loads or binds it. The functions the platform calls
// are reached through Sqlite(), named as in sqlite3.h without the prefix.
#pragma once
#include <sqlite3.h>

#include <string>

struct SqliteLibrary {
  decltype(&sqlite3_open_v2) open_v2;
  decltype(&sqlite3_close) close;
  decltype(&sqlite3_busy_timeout) busy_timeout;
  decltype(&sqlite3_exec) exec;
  decltype(&sqlite3_free) free;
  decltype(&sqlite3_errcode) errcode;
  decltype(&sqlite3_system_errno) system_errno;
  decltype(&sqlite3_errmsg) errmsg;
  decltype(&sqlite3_get_autocommit) get_autocommit;
  decltype(&sqlite3_last_insert_rowid) last_insert_rowid;
  decltype(&sqlite3_prepare_v2) prepare_v2;
  decltype(&sqlite3_step) step;
  decltype(&sqlite3_reset) reset;
  decltype(&sqlite3_clear_bindings) clear_bindings;
  decltype(&sqlite3_finalize) finalize;
  decltype(&sqlite3_bind_double) bind_double;
  decltype(&sqlite3_bind_int) bind_int;
  decltype(&sqlite3_bind_int64) bind_int64;
  decltype(&sqlite3_bind_null) bind_null;
  decltype(&sqlite3_bind_text) bind_text;
  decltype(&sqlite3_column_type) column_type;
  decltype(&sqlite3_column_double) column_double;
  decltype(&sqlite3_column_int64) column_int64;
  decltype(&sqlite3_column_text) column_text;
  decltype(&sqlite3_column_bytes) column_bytes;
};

// Loads the library at the first call; false, with the loader's reason in error, when it cannot
// be loaded or lacks a function.
bool LoadSqlite(std::string& error);
// The loaded library; LoadSqlite must have succeeded before (std::logic_error otherwise).
const SqliteLibrary& Sqlite();
