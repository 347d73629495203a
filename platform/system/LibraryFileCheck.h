// What can be known of a shared library without loading it.
//
// The loader maps a library's segments straight from the file: a segment
// that reaches past the end of a cut-short file (an interrupted copy, a disk
// that filled up during installation) maps without complaint and kills the
// process with SIGBUS at the first touch. A named pipe in the library's
// place would make the loader wait for a writer for good.
#pragma once

#include <string>

// True when path is a regular file that starts with an ELF header of this
// machine's class and byte order for a shared object, and whose program
// header table and loadable segments all lie inside the file. It says
// nothing of what the segments hold.
bool IsWholeSharedLibraryFile(const std::string& path);
