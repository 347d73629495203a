// instance_probe MARKER [--pass] [--hold MS] [ARG...]
// Loads a TSingleAppInstance with MARKER on an owner built between
// BeginLoad and EndLoad and prints "first" or "second". A second instance
// (with --pass, after handing over its command line) exits with 3. A first
// one serves the UI loop for MS ms (without --hold until it is killed),
// printing "received <count> <text>" for each command line handed over
// (text "null" when none came with it), and exits with 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "services/SingleAppInstance.h"

int main(int argc, char** argv) {
  SetProgramArguments(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: instance_probe MARKER [--pass] [--hold MS] [ARG...]\n");
    return 2;
  }
  bool pass = false;
  long holdMs = -1;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pass") == 0) pass = true;
    if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) holdMs = std::atol(argv[++i]);
  }

  auto owner = std::make_unique<TComponent>(nullptr);
  owner->BeginLoad();
  auto* instance = new TSingleAppInstance(owner.get());
  instance->SetMarker(argv[1]);
  instance->PassCommandLine = pass;
  bool second = false;
  instance->OnSecondInstance = [&](TObject*, bool&) { second = true; };
  instance->OnReceiveCommandLine = [instance](TObject*, const char* commandLine) {
    std::printf("received %zu %s\n", instance->ReceivedSize(), commandLine != nullptr ? commandLine : "null");
    std::fflush(stdout);
  };
  owner->EndLoad();

  std::printf("%s\n", second ? "second" : "first");
  std::fflush(stdout);
  if (second) return 3;
  if (holdMs >= 0) MainLoop().SetTimer(static_cast<uint32_t>(holdMs > 0 ? holdMs : 1), [] { MainLoop().Terminate(); });
  MainLoop().Run();
  return 0;
}
