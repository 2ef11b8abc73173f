#include "ParamArgs.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace
{
bool SameText(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

std::string Trimmed(const std::string& text)
{
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Display texts match whatever the case and spacing, so "110 hz" finds "110Hz".
std::string Squeezed(const std::string& text)
{
  std::string squeezed;
  for (char c : text)
    if (c != ' ' && c != '\t')
      squeezed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return squeezed;
}

// A number, optionally followed by the parameter's unit ("6", "6dB", "6 dB").
bool ParseNumber(const std::string& text, const char* unit, double& number)
{
  if (text.empty())
    return false;
  char* end = nullptr;
  number = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(number))
    return false;
  const std::string rest = Trimmed(end);
  return rest.empty() || (*unit && SameText(rest, unit));
}

std::string Range(const iplug::IParam& p)
{
  const int precision = p.GetDisplayPrecision();
  char text[96];
  std::snprintf(text, sizeof text, "%.*f to %.*f%s%s", precision, p.GetMin(), precision,
                p.GetMax(), *p.GetLabel() ? " " : "", p.GetLabel());
  return text;
}

std::string DisplayTexts(const iplug::IParam& p)
{
  std::string texts;
  for (int i = 0; i < p.NDisplayTexts(); ++i)
    texts += (i ? ", " : "") + std::string(p.GetDisplayTextAtIdx(i));
  return texts;
}
} // namespace

int FindParamIndex(const iplug::IPluginBase& plug, const std::string& name, std::string& error)
{
  const std::string wanted = Trimmed(name);
  for (int i = 0; i < plug.NParams(); ++i)
    if (SameText(wanted, plug.GetParam(i)->GetName()) || wanted == std::to_string(i + 1))
      return i;
  error = "unknown parameter '" + wanted + "'; valid names (or identifiers 1 to " +
          std::to_string(plug.NParams()) + "):";
  for (int i = 0; i < plug.NParams(); ++i)
    error += std::string(i ? ", " : " ") + plug.GetParam(i)->GetName();
  return -1;
}

bool ParseParamAssignment(const iplug::IPluginBase& plug, const std::string& arg, int& paramIdx,
                          double& value, std::string& error)
{
  const size_t equals = arg.find('=');
  if (equals == std::string::npos)
  {
    error = "expected NAME=VALUE, got '" + arg + "'";
    return false;
  }
  const int idx = FindParamIndex(plug, arg.substr(0, equals), error);
  if (idx < 0)
    return false;
  const iplug::IParam& p = *plug.GetParam(idx);
  const std::string text = Trimmed(arg.substr(equals + 1));

  for (int i = 0; i < p.NDisplayTexts(); ++i)
  {
    double textValue = 0.0;
    if (Squeezed(text) == Squeezed(p.GetDisplayTextAtIdx(i, &textValue)))
    {
      paramIdx = idx;
      value = textValue;
      return true;
    }
  }

  double number = 0.0;
  const bool isNumber = ParseNumber(text, p.GetLabel(), number);
  const std::string name = "'" + std::string(p.GetName()) + "'";
  if (p.GetStepped() && (!isNumber || number != std::round(number)))
  {
    error = name + " takes a whole number " + Range(p);
    if (p.NDisplayTexts() > 0)
      error += " or one of: " + DisplayTexts(p);
    error += "; got '" + text + "'";
    return false;
  }
  if (!isNumber)
  {
    error = name + " takes a number " + Range(p) + "; got '" + text + "'";
    return false;
  }
  if (number < p.GetMin() || number > p.GetMax())
  {
    error = name + " value " + text + " is out of range " + Range(p);
    return false;
  }
  paramIdx = idx;
  value = number;
  return true;
}

bool ParseInt(const std::string& text, long long& number)
{
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
    return false;
  char* end = nullptr;
  errno = 0;
  number = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end == text.c_str() + text.size();
}
