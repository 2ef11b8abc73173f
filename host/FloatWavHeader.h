#pragma once
// libsndfile writes a float WAV's fmt chunk in 16 bytes, without the cbSize field that a
// non-PCM WAV carries, and readers such as sox warn about it; its extensible header draws the
// same warning from them. libsndfile leaves a PAD chunk before the data, though, which has room.
#include <string>

// Gives the fmt chunk of the float WAV just written to fd its cbSize of 0, taking the two bytes
// from the PAD chunk, so the data stays where it is. A header laid out in any other way is left
// as libsndfile wrote it. False, with the reason, when the file cannot be read or written.
bool AddFmtExtensionSize(int fd, std::string& reason);
