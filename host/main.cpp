// orvante-host: a stand-in host that loads the plug-in as an AAX host would.
#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "Commands.h"
#include "Session.h"

namespace
{
// Chooses a command by the first argument and hands it the remaining ones; the command's result
// becomes the exit code. Help and version are answered here, before the command table is
// consulted.
const char* kUsage =
  "usage: orvante-host <command> [options]\n"
  "       orvante-host --version\n"
  "\n"
  "commands:\n"
  "  describe [--json]   register the plug-in and print what the host learns\n"
  "  render [IN] OUT     render an audio file (or a built-in test signal) through the plug-in\n"
  "  snapshot OUT.png    open the editor and write its picture\n"
  "\n"
  "Run 'orvante-host <command> --help' for the options of a command.\n";
}

int main(int argc, char** argv)
{
  // The count is tested first, since argv[1] is no usable string without an argument. Requested
  // help goes to stdout and succeeds; a bare call prints the same to stderr as a usage error.
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))
  {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    std::fputs(kExitCodesHelp, argc < 2 ? stderr : stdout);
    return argc < 2 ? kExitUsage : kExitDone;
  }
  if (!std::strcmp(argv[1], "--version"))
  {
    Session session;
    const int version = session.Plug().GetPluginVersion();
    // The version is packed as 16, 8 and 8 bits: 0x00010203 prints as 1.2.3.
    std::printf("orvante-host %d.%d.%d (%s)\n", (version >> 16) & 0xFFFF, (version >> 8) & 0xFF,
                version & 0xFF, sf_version_string());
    return kExitDone;
  }
  const std::map<std::string, int (*)(const Args&)> commands = {{"describe", Describe},
                                                                {"render", Render},
                                                                {"snapshot", Snapshot}};
  const auto command = commands.find(argv[1]);
  if (command == commands.end())
  {
    std::fprintf(stderr, "orvante-host: unknown command '%s'; run 'orvante-host --help' for the list\n",
                 argv[1]);
    return kExitUsage;
  }
  // Skips the program and command names; with nothing after the command the list is empty.
  return command->second(Args(argv + 2, argv + argc));
}
