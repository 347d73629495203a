// open_page ADDRESS | --full ADDRESS | --help FOLDER TOPIC
// Opens a web page (or, with --help, a help topic of FOLDER) in the
// desktop's browser through the program's launcher, and returns once the
// opener has ended (with --full, when the browser ends): what it said is then
// in the program's log, with a note when the page did not open.
#include <cstdio>
#include <cstring>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "services/HelpViewer.h"
#include "services/UrlLauncher.h"

int main(int argc, char** argv) {
  SetProgramArguments(argc, argv);
  if (argc == 2) {
    new USdkUrlLauncher(0, false, 2, argv[1]);
  } else if (argc == 3 && std::strcmp(argv[1], "--full") == 0) {
    OpenUrlFullScreen(0, argv[2]);
  } else if (argc == 4 && std::strcmp(argv[1], "--help") == 0) {
    CWinCHMHelp().Show(argv[2], argv[3], false);
  } else {
    std::fprintf(stderr, "usage: open_page ADDRESS | --full ADDRESS | --help FOLDER TOPIC\n");
    return 2;
  }
  while (USdkUrlLauncher::Running() > 0 || USdkUrlLauncher::OpenersRunning() > 0) Sleep(10);
  return 0;
}
