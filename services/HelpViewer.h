// CWinCHMHelp: shows a topic of the program's help in the user's browser.
// The help is a folder of pages (data/help/ of the program folder); a topic
// is a page in it, opened as a file:// address without waiting for the
// browser. The browser belongs to the user: closing the help ends nothing.
#pragma once

#include <string>

class CWinCHMHelp {
 public:
  // Opens helpFolder + topic. False when the page is not there as a file
  // (missing, a folder, a pipe...), so that the caller can say so. With
  // close set, does nothing and is true.
  bool Show(const std::string& helpFolder, const std::string& topic, bool close);

  // The file:// address of an existing file (an absolute path, percent-encoded).
  static std::string FileAddress(const std::string& path);
};
