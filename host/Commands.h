#pragma once
// The commands of orvante-host; each takes the arguments after its name and returns the exit code.
#include <string>
#include <vector>

using Args = std::vector<std::string>;

int Describe(const Args& args);
int Render(const Args& args);
int Snapshot(const Args& args);
