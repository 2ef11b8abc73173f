#pragma once
// One parameter as the host sees it: identifier, name, default and range in plain units, number
// of steps, unit label and the current value normalised to 0..1.
#include <string>

#include "AAX.h"

enum AAX_EParameterType : int32_t
{
  AAX_eParameterType_Discrete = 0,
  AAX_eParameterType_Continuous = 1,
};

struct AAX_CParameter
{
  std::string mID;
  std::string mName;
  double mDefaultValue = 0.0;
  double mMinValue = 0.0;
  double mMaxValue = 1.0;
  int32_t mNumSteps = 128;
  AAX_EParameterType mType = AAX_eParameterType_Continuous;
  std::string mLabel;
  double mNormalizedValue = 0.0;
};
