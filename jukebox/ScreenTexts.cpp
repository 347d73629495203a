/*
 * Gives numbered texts from the global text source, or their defaults when there is none, and
 * opens help from the program's own ".chm" file.
 */
#include "jukebox/ScreenTexts.h"

#include "platform/core/Files.h"
#include "services/HelpViewer.h"
#include "services/TextSource.h"

std::string ScreenText(int n, const std::string& defaultText) {
  return ORMLGlobal ? ORMLGlobal->getStdResource(n, defaultText) : defaultText;
}

void ShowScreenHelp(const std::string& topic) {
  CWinCHMHelp help;
  help.Show(ChangeFileExt(GetProgramPath(), ".chm"), topic, false);
}
