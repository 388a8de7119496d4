// The host's keyed store: typed values in SQLite under $VEMO_HOME/store.sqlite, opened at its
// first use. A stored double reads back bit for bit. WriteAll stores a tool's record in one
// transaction; a SetValue outside it is durable when it returns.
#pragma once
#include <functional>
#include <string>

#include <mfc/CString.h>

class CVemoSave {
 public:
  // Each GetValue leaves value as the stored one when the key exists with that type (a double only
  // when it is finite), else default.
  static BOOL GetValue(const CString& key, double& value, double defaultValue);
  static BOOL GetValue(const CString& key, int& value, int defaultValue);
  static BOOL GetValue(const CString& key, CString& value, const CString& defaultValue);
  // A failed write returns FALSE; outside WriteAll it is reported to the user.
  static BOOL SetValue(const CString& key, double value);
  static BOOL SetValue(const CString& key, int value);
  static BOOL SetValue(const CString& key, const CString& value);

  // Runs write (a tool's WriteParam) in one transaction: every value it sets is stored, or none.
  // Another process holding the store is waited for a few seconds. A failure shows one message
  // naming the store and the reason and returns FALSE.
  static BOOL WriteAll(const std::function<void()>& write);
  // Opens the default store unless one is open. A store that cannot be opened is reported to the
  // user (once for the same reason), and so is a damaged one that was set aside.
  static BOOL Ready();

  // Host side: opens (creating if needed) the store file, never through a link at its name; FALSE
  // with error when it cannot. A file that is no sound store (it fails the integrity check), is
  // another program's database, or is a link, is set aside under its name with a timestamp, never
  // deleted or written, and a fresh store made in its place; the user is told at the next use.
  // A store that cannot be written is opened for reading: its values read back, and the user is
  // told once that this session's inputs will not be saved.
  static BOOL Open(const std::string& path, std::string& error);
  static BOOL OpenDefault(std::string& error);
  static void Close();
  static BOOL IsOpen();
  // How many writes failed and were reported to the user in this process (a record counts once).
  static int SaveFailures();
};
