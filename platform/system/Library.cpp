#include "platform/system/Library.h"

#include <dlfcn.h>

#include "platform/system/LibraryFileCheck.h"

namespace {

using TLoadResourceString = int (*)(unsigned id, char* buffer, int limit);

}  // namespace

HMODULE LoadLibraryA(const std::string& path) {
  if (path.empty() || path[0] != '/') return nullptr;
  // A cut-short file would load and then crash the process; it is refused
  // like one that does not load.
  if (!IsWholeSharedLibraryFile(path)) return nullptr;
  return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (module == nullptr || name == nullptr) return nullptr;
  return reinterpret_cast<FARPROC>(::dlsym(module, name));
}

bool FreeLibrary(HMODULE module) { return module != nullptr && ::dlclose(module) == 0; }

int LoadStringA(HMODULE module, unsigned id, char* buffer, int limit) {
  if (buffer == nullptr || limit < 1) return 0;
  buffer[0] = '\0';
  auto load = reinterpret_cast<TLoadResourceString>(GetProcAddress(module, "LoadResourceString"));
  if (load == nullptr) return 0;
  int count = load(id, buffer, limit);
  if (count < 0 || count >= limit) count = 0;  // a library that breaks the contract has no string
  buffer[count] = '\0';
  return count;
}
