/*
 * Small helpers that the commands share: error output, the search for a help option and strict
 * number parsing.
 */
#include "Commands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

int Complain(const char* command, const std::string& message, int exitCode)
{
  std::fprintf(stderr, "orvante-host %s: %s\n", command, message.c_str());
  return exitCode;
}

bool HelpAsked(const Args& args)
{
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

bool ParseWholeNumber(const std::string& text, long long& number)
{
  // strtoll would skip leading blanks and accept '+', so the first character is checked here.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
    return false;
  char* end = nullptr;
  errno = 0;
  number = std::strtoll(text.c_str(), &end, 10);
  // errno catches overflow and end catches trailing text, as in "12x".
  return errno == 0 && end == text.c_str() + text.size();
}
