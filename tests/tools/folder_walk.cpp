// Walks a folder tree for songs on a worker thread, as the import wizard does,
// and prints the walk's events in the order the UI thread got them:
//   start
//   file <path>
//   dir <files in folder> <total bytes> <cancelled 0/1> <folder>
//   end <found> <total bytes> <cancelled 0/1>
//
// folder_walk ROOT [--ext LIST] [--cancel-after N]
//   --ext LIST          extensions to look for (".KAR,.MID,.MIDI"; "" for every file)
//   --cancel-after N    the UI thread cancels the walk at the Nth file
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/FileEnumerator.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: folder_walk ROOT [--ext LIST] [--cancel-after N]\n");
    return 2;
  }
  TTheadFileEnumerator walk;
  walk.RootFolder = argv[1];
  walk.ExtensionList = ".KAR,.MID,.MIDI";
  long cancelAfter = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--ext" && i + 1 < argc) {
      walk.ExtensionList = argv[++i];
    } else if (arg == "--cancel-after" && i + 1 < argc) {
      cancelAfter = std::strtol(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "folder_walk: unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  bool started = false;
  walk.OnFile = [&](double& total, TStringList* files, bool cancelled, bool finished) {
    if (finished) {
      std::printf("end %d %.0f %d\n", files->Count(), total, cancelled ? 1 : 0);
    } else if (!started) {
      started = true;
      std::printf("start\n");
    } else {
      std::printf("file %s\n", files->Strings(files->Count() - 1).c_str());
      if (files->Count() == cancelAfter) walk.Cancel();
    }
  };
  walk.OnDirDone = [](double& total, int folderFiles, const std::string& folder, bool cancelled, bool) {
    std::printf("dir %d %.0f %d %s\n", folderFiles, total, cancelled ? 1 : 0, folder.c_str());
  };
  walk.Start();
  walk.WaitFor();  // serves the walk's synchronised calls meanwhile
  return 0;
}
