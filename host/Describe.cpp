// describe: what a host learns of the plug-in.
#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "IPlugAAX.h"

namespace
{
const char* kHelp = "usage: orvante-host describe [--json]\n"
                    "Prints the parameters as the host sees them.\n";

struct Instance
{
  void operator()(iplug::IPlugAAX* plug) const { plug->Release(); }
};
} // namespace

int Describe(const Args& args)
{
  for (const auto& arg : args)
  {
    if (arg == "--help" || arg == "-h")
    {
      std::fputs(kHelp, stdout);
      return 0;
    }
    std::fprintf(stderr, "orvante-host describe: unknown option '%s'; run 'orvante-host describe --help'\n",
                 arg.c_str());
    return 2;
  }

  std::unique_ptr<iplug::IPlugAAX, Instance> plug(iplug::MakePlug(iplug::InstanceInfo{}));
  std::printf("%s %s by %s\n", plug->GetPluginName(), plug->GetPluginVersionString().c_str(),
              plug->GetMfrName());
  std::printf("%-4s %-17s %9s %9s %9s %5s  %s\n", "id", "name", "default", "min", "max", "step",
              "label");
  for (int i = 0; i < plug->NParams(); ++i)
  {
    const iplug::IParam& p = *plug->GetParam(i);
    const int precision = p.GetDisplayPrecision();
    std::printf("%-4d %-17s %9.*f %9.*f %9.*f %5.*f  %s\n", i + 1, p.GetName(), precision,
                p.GetDefault(), precision, p.GetMin(), precision, p.GetMax(), precision,
                p.GetStep(), p.GetLabel());
  }
  return 0;
}
