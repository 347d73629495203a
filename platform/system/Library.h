// Shared libraries loaded at run time and the strings they hold.
//
// A library is loaded only from an absolute path, so that neither the
// current folder nor the library search path can put another one in its
// place. Its strings are read through the function it exports for them,
//   extern "C" int LoadResourceString(unsigned id, char* buffer, int limit);
// which behaves as LoadStringA below; a library without it has no strings.
#pragma once

#include <string>

using HMODULE = void*;
// What GetProcAddress finds; cast to the function's own type to call it.
using FARPROC = void (*)();

// dlopen with RTLD_NOW | RTLD_LOCAL; null for a relative path, a file that
// fails the checks made before loading (IsWholeSharedLibraryFile: a regular
// file, this machine's kind of library, every loadable segment inside it) or
// a file that does not load.
HMODULE LoadLibraryA(const std::string& path);
// Null for a null module or a name the library does not export.
FARPROC GetProcAddress(HMODULE module, const char* name);
// False for a null module.
bool FreeLibrary(HMODULE module);
// Copies string `id` of the module into buffer: at most limit - 1 bytes and
// a terminating zero. Returns the number of bytes copied; 0 (and an empty
// buffer) for a missing string, a module without strings or a limit
// below 1.
int LoadStringA(HMODULE module, unsigned id, char* buffer, int limit);
