#include "SqliteLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace {

constexpr const char* kSoname = "libsqlite3.so.0";
// The library's references to its own functions are bound in it first (RTLD_DEEPBIND), as they
// would be found early had it been loaded at start, instead of after every library of the
// program. AddressSanitizer refuses that form; there the library is bound in the usual order.
#ifdef __SANITIZE_ADDRESS__
constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL;
#else
constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND;
#endif

struct Loaded {
  SqliteLibrary functions{};
  std::string error;  // empty once loaded
};

template <typename Function>
bool Bind(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function) error = std::string(kSoname) + " 缺少 " + name;
  return function != nullptr;
}

Loaded LoadOnce() {
  Loaded loaded;
  void* handle = dlopen(kSoname, kLoadFlags);
  if (!handle) {
    const char* why = dlerror();
    loaded.error = why ? why : kSoname;
    return loaded;
  }
  SqliteLibrary& f = loaded.functions;
  std::string& e = loaded.error;
  // Each function by its name in sqlite3.h.
#define BIND(name) Bind(handle, "sqlite3_" #name, f.name, e)
  const bool bound = BIND(open_v2) && BIND(close) && BIND(busy_timeout) && BIND(exec) && BIND(free) &&
                     BIND(errcode) && BIND(system_errno) && BIND(errmsg) && BIND(get_autocommit) &&
                     BIND(last_insert_rowid) && BIND(prepare_v2) && BIND(step) && BIND(reset) &&
                     BIND(clear_bindings) && BIND(finalize) && BIND(bind_double) && BIND(bind_int) &&
                     BIND(bind_int64) && BIND(bind_null) && BIND(bind_text) && BIND(column_type) &&
                     BIND(column_double) && BIND(column_int64) && BIND(column_text) && BIND(column_bytes);
#undef BIND
  // The library stays loaded to the end of the process, as a delay-loaded one does.
  if (!bound) dlclose(handle);
  return loaded;
}

const Loaded& Library() {
  static const Loaded loaded = LoadOnce();
  return loaded;
}

}  // namespace

bool LoadSqlite(std::string& error) {
  const Loaded& loaded = Library();
  error = loaded.error;
  return loaded.error.empty();
}

const SqliteLibrary& Sqlite() {
  const Loaded& loaded = Library();
  if (!loaded.error.empty()) throw std::logic_error("SQLite used without being loaded: " + loaded.error);
  return loaded.functions;
}
