#pragma once
// Parameters named on the command line: by name or by host identifier ("1" to "20"), with a
// value in the parameter's unit, one of its display texts in any case, or on/off for a switch.
// The host's own master bypass, which the plug-in does not hold, is one more, by its name or its
// host identifier "MasterBypassID".
#include <string>

#include "IPluginBase.h"

constexpr const char* kMasterBypassName = "Master Bypass";

// The master bypass's index: the one after the plug-in's parameters.
inline int MasterBypassIndex(const iplug::IPluginBase& plug) { return plug.NParams(); }

// A stepped parameter of two values: 0 is off, 1 is on.
bool IsSwitch(const iplug::IParam& param);

// The parameter's index, or -1 with an error that lists the valid names.
int FindParamIndex(const iplug::IPluginBase& plug, const std::string& name, std::string& error);

// NAME=VALUE into an index and a plain value; false with a one-line error when the name is
// unknown, the value is out of range, or a stepped parameter is given no whole number.
bool ParseParamAssignment(const iplug::IPluginBase& plug, const std::string& arg, int& paramIdx,
                          double& value, std::string& error);
