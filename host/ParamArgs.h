#pragma once
// Parameters named on the command line: by name or by host identifier ("1" to "20"), with a
// value in the parameter's unit or one of its display texts.
#include <string>

#include "IPluginBase.h"

// The parameter's index, or -1 with an error that lists the valid names.
int FindParamIndex(const iplug::IPluginBase& plug, const std::string& name, std::string& error);

// NAME=VALUE into an index and a plain value; false with a one-line error when the name is
// unknown, the value is out of range, or a stepped parameter is given no whole number.
bool ParseParamAssignment(const iplug::IPluginBase& plug, const std::string& arg, int& paramIdx,
                          double& value, std::string& error);

// A whole decimal number that is the entire text; false for anything else or out of range.
bool ParseInt(const std::string& text, long long& number);
