/*
 * Turns a NAME=VALUE argument into a parameter index and a plain value, or into an error that
 * spells out what would be accepted. ParseParamAssignment splits the text, has FindParamIndex
 * resolve the name, then tries words and display texts before numbers. The master bypass has no
 * IParam: it travels as the index NParams() and, in the text helpers, as a null pointer that is
 * treated as an off/on switch.
 */
#include "ParamArgs.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <utility>

#include "Commands.h"
#include "IPlugAAX.h"

namespace
{
bool SameText(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

std::string Trimmed(const std::string& text)
{
  const size_t first = text.find_first_not_of(" \t");
  // Blank text must leave here, since substr throws when it starts at npos.
  if (first == std::string::npos)
    return "";
  // For " 6 dB " first is 1 and the last kept character is at 4, so 4 characters remain: "6 dB".
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Display texts match whatever the case and spacing, so "110 hz" finds "110Hz".
std::string Squeezed(const std::string& text)
{
  std::string squeezed;
  // std::tolower needs the unsigned char cast, because a negative char is outside its domain.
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
  // strtod also reads "inf" and "nan", and overflows "1e999" to infinity; none of these passes.
  if (end == text.c_str() || !std::isfinite(number))
    return false;
  // "6 dB" leaves " dB", trimmed to "dB". Without a unit only blanks may follow the number.
  const std::string rest = Trimmed(end);
  return rest.empty() || (*unit && SameText(rest, unit));
}

std::string Range(const iplug::IParam& p)
{
  const int precision = p.GetDisplayPrecision();
  char text[96];
  // With precision 1, limits -60 and 12 and the label "dB" this gives "-60.0 to 12.0 dB".
  std::snprintf(text, sizeof text, "%.*f to %.*f%s%s", precision, p.GetMin(), precision,
                p.GetMax(), *p.GetLabel() ? " " : "", p.GetLabel());
  return text;
}

std::string Texts(const iplug::IParam* p)
{
  std::string texts;
  for (int i = 0; p && i < p->NDisplayTexts(); ++i)
    texts += (i ? ", " : "") + std::string(p->GetDisplayTextAtIdx(i));
  // A switch with the texts "A" and "B" lists "A, B, off, on"; the master bypass lists "off, on".
  if (!p || IsSwitch(*p))
    texts += texts.empty() ? "off, on" : ", off, on";
  return texts;
}

std::string OrTexts(const iplug::IParam& p)
{
  const std::string texts = Texts(&p);
  return texts.empty() ? "" : " or one of: " + texts;
}

// On/off for a switch, or a display text; false when the text is neither.
bool FindText(const iplug::IParam* p, const std::string& text, double& value)
{
  if (!p || IsSwitch(*p))
    for (const auto& [word, number] : {std::pair{"off", 0.0}, std::pair{"on", 1.0}})
      if (SameText(text, word))
      {
        value = number;
        return true;
      }
  // Skipped for the master bypass, which has no display texts.
  for (int i = 0; p && i < p->NDisplayTexts(); ++i)
    if (Squeezed(text) == Squeezed(p->GetDisplayTextAtIdx(i, &value)))
      return true;
  return false;
}
} // namespace

bool IsSwitch(const iplug::IParam& param)
{
  return param.GetStepped() && param.GetMin() == 0.0 && param.GetMax() == 1.0;
}

int FindParamIndex(const iplug::IPluginBase& plug, const std::string& name, std::string& error)
{
  const std::string wanted = Trimmed(name);
  // Identifiers count from 1, so "3" gives index 2. They are compared as text: "03" matches none.
  for (int i = 0; i < plug.NParams(); ++i)
    if (SameText(wanted, plug.GetParam(i)->GetName()) || wanted == std::to_string(i + 1))
      return i;
  // Tried last, so a plug-in parameter of the same name wins.
  if (SameText(wanted, kMasterBypassName) || wanted == iplug::kMasterBypassID)
    return MasterBypassIndex(plug);
  error = "unknown parameter '" + wanted + "'; valid names (or identifiers 1 to " +
          std::to_string(plug.NParams()) + " and " + iplug::kMasterBypassID + "):";
  for (int i = 0; i < plug.NParams(); ++i)
    error += std::string(i ? ", " : " ") + plug.GetParam(i)->GetName();
  error += std::string(", ") + kMasterBypassName;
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
  const std::string text = Trimmed(arg.substr(equals + 1));
  // Must precede GetParam below: this index is one past the plug-in's last parameter.
  if (idx == MasterBypassIndex(plug))
  {
    long long number = 0;
    if (ParseWholeNumber(text, number) && (number == 0 || number == 1))
      value = static_cast<double>(number);
    else if (!FindText(nullptr, text, value))
    {
      error = std::string("'") + kMasterBypassName + "' takes 0 or 1 or one of: off, on; got '" +
              text + "'";
      return false;
    }
    paramIdx = idx;
    return true;
  }
  const iplug::IParam& p = *plug.GetParam(idx);
  // Texts come first, so a display text that looks like a number is taken as that text.
  if (FindText(&p, text, value))
  {
    paramIdx = idx;
    return true;
  }

  double number = 0.0;
  const bool isNumber = ParseNumber(text, p.GetLabel(), number);
  const std::string name = std::string("'") + p.GetName() + "'";
  // On a stepped parameter 2.5 fails here, while a whole number beyond the limits goes on to the
  // range check.
  if (p.GetStepped() && (!isNumber || number != std::round(number)))
  {
    error = name + " takes a whole number " + Range(p) + OrTexts(p) + "; got '" + text + "'";
    return false;
  }
  if (!isNumber)
  {
    error = name + " takes a number " + Range(p) + "; got '" + text + "'";
    return false;
  }
  // Both limits are themselves valid.
  if (number < p.GetMin() || number > p.GetMax())
  {
    error = name + " value " + text + " is out of range " + Range(p) + OrTexts(p);
    return false;
  }
  paramIdx = idx;
  value = number;
  return true;
}
