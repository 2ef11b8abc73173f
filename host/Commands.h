#pragma once
// The commands of orvante-host; each takes the arguments after its name and returns the exit code.
#include <string>
#include <vector>

using Args = std::vector<std::string>;

// One convention across commands, stated in every --help.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1; // something went wrong while running: a file, the plug-in, the audio
constexpr int kExitUsage = 2;  // the command line itself is wrong: nothing was read or written

constexpr const char* kExitCodesHelp =
  "Exit status: 0 done, 1 failed while running, 2 the command line is wrong.\n";

int Describe(const Args& args);
int Render(const Args& args);
int Snapshot(const Args& args);

// "orvante-host COMMAND: MESSAGE" on stderr; returns the exit code.
int Complain(const char* command, const std::string& message, int exitCode);
bool HelpAsked(const Args& args);
// A whole decimal number, all of the text.
bool ParseWholeNumber(const std::string& text, long long& number);
