// The host's keyed store: typed values in SQLite under $VEMO_HOME/store.sqlite.
// A stored double reads back bit for bit; each SetValue is durable when it returns.
#pragma once
#include <string>

#include <mfc/CString.h>

class CVemoSave {
 public:
  // Each GetValue leaves value as the stored one when the key exists with that type, else default.
  static BOOL GetValue(const CString& key, double& value, double defaultValue);
  static BOOL GetValue(const CString& key, int& value, int defaultValue);
  static BOOL GetValue(const CString& key, CString& value, const CString& defaultValue);
  // A failed write is reported to the user and returns FALSE.
  static BOOL SetValue(const CString& key, double value);
  static BOOL SetValue(const CString& key, int value);
  static BOOL SetValue(const CString& key, const CString& value);

  // Host side: opens (creating if needed) the store file; FALSE with error when it cannot.
  static BOOL Open(const std::string& path, std::string& error);
  static BOOL OpenDefault(std::string& error);
  static void Close();
  static BOOL IsOpen();
};
