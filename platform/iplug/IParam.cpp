/*
 * Turns raw numbers into legal parameter values and back into positions and text. Init stores the
 * definition, and writes pass through Constrain before they reach the atomic value. Positions go
 * through the shape: FromNormalized applies it and then constrains, while ToNormalized constrains
 * first and then inverts it. For display, a text stored for the exact value comes first, then the
 * display function, then the number printed with the precision that Init derived from the step.
 */
#include "IParam.h"

#include <algorithm>
#include <cmath>

namespace iplug
{
double IParam::ShapeLinear::NormalizedToValue(double normalized, const IParam& param) const
{
  return param.GetMin() + param.GetRange() * normalized;
}

double IParam::ShapeLinear::ValueToNormalized(double value, const IParam& param) const
{
  return (value - param.GetMin()) / param.GetRange();
}

double IParam::ShapePowCurve::NormalizedToValue(double normalized, const IParam& param) const
{
  // With a range of 0 to 100 and an exponent of 2, position 0.5 gives 100 * 0.25 = 25; the inverse
  // takes 25 back through the square root to 0.5.
  return param.GetMin() + param.GetRange() * std::pow(normalized, mShape);
}

double IParam::ShapePowCurve::ValueToNormalized(double value, const IParam& param) const
{
  return std::pow((value - param.GetMin()) / param.GetRange(), 1.0 / mShape);
}

IParam::IParam() : mShape(std::make_unique<ShapeLinear>()) {}

void IParam::InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label,
                     int flags, const char* group)
{
  Init(kTypeInt, name, defaultVal, minVal, maxVal, 1.0, label, flags | kFlagStepped, group,
       ShapeLinear(), kUnitCustom, nullptr);
}

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal,
                        double step, const char* label, int flags, const char* group,
                        const Shape& shape, EParamUnit unit, DisplayFunc displayFunc)
{
  Init(kTypeDouble, name, defaultVal, minVal, maxVal, step, label, flags, group, shape, unit,
       std::move(displayFunc));
}

void IParam::Init(EParamType type, const char* name, double defaultVal, double minVal,
                  double maxVal, double step, const char* label, int flags, const char* group,
                  const Shape& shape, EParamUnit unit, DisplayFunc displayFunc)
{
  mType = type;
  mName = name ? name : "";
  mLabel = label ? label : "";
  mGroup = group ? group : "";
  mFlags = flags;
  mUnit = unit;
  mMin = std::min(minVal, maxVal);
  mMax = std::max(minVal, maxVal);
  mStep = step;
  mShape = shape.Clone();
  mDisplayFunc = std::move(displayFunc);
  mDisplayTexts.clear();

  // The number of decimals that the step needs, up to the precision a display can use.
  mDisplayPrecision = 0;
  // A step of 0.25 runs through 0.25, 2.5 and 25 and stops at two decimals. The tolerance absorbs
  // rounding from the repeated multiplication; a step such as 1/3 ends at six.
  for (double scaled = step; mDisplayPrecision < 6; ++mDisplayPrecision, scaled *= 10.0)
    if (std::fabs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, std::fabs(scaled)))
      break;

  // Constrain reads the flags, step and bounds, so they have to be set by now.
  mDefault = Constrain(defaultVal);
  Set(mDefault);
}

void IParam::SetDisplayText(double value, const char* text)
{
  mDisplayTexts.emplace_back(value, text ? text : "");
}

double IParam::Constrain(double value) const
{
  // The grid starts at zero, not at the minimum, and the clamp comes last: with step 4 and range 1
  // to 10, 10 snaps to 12 and returns to 10.
  if (GetStepped())
    value = mStep * std::round(value / mStep);
  if (value < mMin)
    value = mMin;
  if (value > mMax)
    value = mMax;
  return value;
}

double IParam::ToNormalized(double value) const
{
  const double normalized = mShape->ValueToNormalized(Constrain(value), *this);
  return std::clamp(normalized, 0.0, 1.0);
}

double IParam::FromNormalized(double normalized) const
{
  return Constrain(mShape->NormalizedToValue(normalized, *this));
}

const char* IParam::GetDisplayText(double value) const
{
  // Compared exactly, so a text shows when its value is one the parameter can hold, such as a
  // point on the step grid.
  for (const auto& [textValue, text] : mDisplayTexts)
    if (textValue == value)
      return text.c_str();
  return nullptr;
}

const char* IParam::GetDisplayTextAtIdx(int idx, double* value) const
{
  if (idx < 0 || idx >= NDisplayTexts())
    return nullptr;
  if (value)
    *value = mDisplayTexts[idx].first;
  return mDisplayTexts[idx].second.c_str();
}

void IParam::GetDisplay(WDL_String& display, bool withDisplayText) const
{
  // One load serves both the lookup and the number, so a concurrent store can't mix two values.
  const double value = Value();
  if (withDisplayText)
    if (const char* text = GetDisplayText(value))
    {
      display.Set(text);
      return;
    }
  if (mDisplayFunc)
  {
    mDisplayFunc(value, display);
    return;
  }
  display.SetFormatted(64, "%.*f", mDisplayPrecision, value);
}

void IParam::GetDisplayWithLabel(WDL_String& display, bool withDisplayText) const
{
  GetDisplay(display, withDisplayText);
  if (withDisplayText && GetDisplayText(Value()))
    return;
  if (!mLabel.empty())
  {
    display.Append(" ");
    display.Append(mLabel.c_str());
  }
}
} // namespace iplug
