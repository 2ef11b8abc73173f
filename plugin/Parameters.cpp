/*
 * Describes each plugin parameter as one constant row and turns the rows into framework
 * parameters. DefineParameters walks kDefinitionOrder, and each index it yields picks both the row
 * and the parameter object, so the order of definition can differ from the order of the table
 * without mixing up settings.
 */
#include "Parameters.h"

#include "ORVANTE.h"

namespace
{
using P = ParameterSpec;
// Value-initialised, so all six entries are null and the text loop skips them.
constexpr std::array<const char*, 6> kNoTexts{};
constexpr std::array<const char*, 6> kMidTexts{".36kHz", ".7kHz", "1.6kHz",
                                               "3.6kHz", "4.8kHz", "7.2kHz"};
} // namespace

// Rows are matched to parameters by position alone, so a row must stand at its index; here the Mid
// B rows precede the Mid A rows. Bypass starts at 1, which OnParamChange stores as active, so 1
// processes audio and 0 passes it through.
const std::array<ParameterSpec, kNumParams> kParameterTable = {{
  {"Low Frequency", P::kInt, 0, 0, 3, 1, "", P::kLinear, {"35Hz", "60Hz", "110Hz", "220Hz"}},
  {"Low Gain", P::kDouble, 0.0, -18.0, 18.0, 0.1, "dB", P::kLinear, kNoTexts},
  {"Low Blend", P::kDouble, 50.0, 0.0, 100.0, 1.0, "%", P::kLinear, kNoTexts},
  {"Mid B Frequency", P::kInt, 0, 0, 5, 1, "", P::kLinear, kMidTexts},
  {"Mid B Gain", P::kDouble, 0.0, -18.0, 18.0, 0.1, "dB", P::kLinear, kNoTexts},
  {"Mid B Blend", P::kDouble, 50.0, 0.0, 100.0, 1.0, "%", P::kLinear, kNoTexts},
  {"Mid A Frequency", P::kInt, 0, 0, 5, 1, "", P::kLinear, kMidTexts},
  {"Mid A Gain", P::kDouble, 0.0, -18.0, 18.0, 0.1, "dB", P::kLinear, kNoTexts},
  {"Mid A Blend", P::kDouble, 50.0, 0.0, 100.0, 1.0, "%", P::kLinear, kNoTexts},
  {"High Frequency", P::kInt, 0, 0, 4, 1, "", P::kLinear,
   {"5kHz", "7kHz", "10kHz", "12.5kHz", "15kHz"}},
  {"High Gain", P::kDouble, 0.0, -18.0, 18.0, 0.1, "dB", P::kLinear, kNoTexts},
  {"High Blend", P::kDouble, 50.0, 0.0, 100.0, 1.0, "%", P::kLinear, kNoTexts},
  {"Highpass-Filter", P::kDouble, 20.0, 20.0, 650.0, 1.0, "Hz", P::kPowCurve, kNoTexts},
  {"Lowpass-Filter", P::kDouble, 20.0, 8.0, 20.0, 0.1, "kHz", P::kLinear, kNoTexts},
  {"Input", P::kDouble, 50.0, 0.0, 100.0, 1.0, "%", P::kLinear, kNoTexts},
  {"Output", P::kDouble, 0.0, -24.0, 24.0, 0.1, "dB", P::kLinear, kNoTexts},
  {"Trim", P::kDouble, 0.0, -24.0, 24.0, 0.1, "dB", P::kLinear, kNoTexts},
  {"Bypass", P::kInt, 1, 0, 1, 1, "", P::kLinear, kNoTexts},
  {"Oversampling", P::kInt, 0, 0, 1, 1, "", P::kLinear, {"Oversampling Off", "Oversampling On"}},
  {"Blend Link", P::kInt, 0, 0, 1, 1, "", P::kLinear, {"Blend Link Off", "Blend Link On"}},
}};

void ORVANTE::DefineParameters()
{
  for (int index : kDefinitionOrder)
  {
    const ParameterSpec& row = kParameterTable[index];
    iplug::IParam* param = GetParam(index);
    // Integer rows pass neither their step, label nor shape on.
    if (row.kind == ParameterSpec::kInt)
    {
      param->InitInt(row.name, static_cast<int>(row.defaultValue), static_cast<int>(row.min),
                     static_cast<int>(row.max), "", 0, "");
      for (int value = 0; value < static_cast<int>(row.displayTexts.size()); ++value)
        if (row.displayTexts[value])
          param->SetDisplayText(value, row.displayTexts[value]);
    }
    else if (row.shape == ParameterSpec::kPowCurve)
    {
      // The exponent 2 gives the low end more travel: the knob's midpoint is 20 + 0.25 * 630 =
      // 177.5 Hz.
      param->InitDouble(row.name, row.defaultValue, row.min, row.max, row.step, row.label, 0,
                        "", iplug::IParam::ShapePowCurve(2.0), iplug::IParam::kUnitCustom, nullptr);
    }
    else
    {
      param->InitDouble(row.name, row.defaultValue, row.min, row.max, row.step, row.label, 0,
                        "", iplug::IParam::ShapeLinear(), iplug::IParam::kUnitCustom, nullptr);
    }
  }
}
