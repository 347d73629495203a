// The program's arguments of Files.h, kept from main.
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Files.h"

namespace {

std::mutex argumentsLock;
std::vector<std::string> arguments;  // argv, the program's name first

// One argument as the command-line parser of the platform reads it back:
// backslashes are literal unless they come before a quote, where each one
// is doubled and the quote escaped.
std::string QuotedArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');  // they come before the closing quote
  return quoted + '"';
}

}  // namespace

void SetProgramArguments(int argc, const char* const* argv) {
  std::lock_guard<std::mutex> guard(argumentsLock);
  arguments.clear();
  for (int i = 0; i < argc && argv != nullptr; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
}

int ParamCount() {
  std::lock_guard<std::mutex> guard(argumentsLock);
  return arguments.empty() ? 0 : static_cast<int>(arguments.size()) - 1;
}

std::string ParamStr(int i) {
  if (i == 0) return GetProgramPath();
  std::lock_guard<std::mutex> guard(argumentsLock);
  return i > 0 && static_cast<size_t>(i) < arguments.size() ? arguments[static_cast<size_t>(i)] : std::string();
}

std::string GetCommandLineA() {
  std::lock_guard<std::mutex> guard(argumentsLock);
  if (arguments.empty()) return QuotedArgument(GetProgramPath());
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += QuotedArgument(argument);
  }
  return line;
}
