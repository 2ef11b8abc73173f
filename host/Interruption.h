#pragma once
// What SIGINT, SIGTERM and SIGHUP do before they end the process as usual: remove the files
// still pending and erase the progress line, so that the terminal and every folder are as they
// were. The handler makes only async-signal-safe calls.
#include <string>

// Registers a path to remove on a signal; the slot to release it by, or -1 when none is free
// (the path then stays after a signal, under its hidden name).
int RemoveOnSignal(const std::string& path);
void KeepOnSignal(int slot);

// While a progress line is drawn, a signal erases it.
void SetProgressDrawn(bool drawn);
