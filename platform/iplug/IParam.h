/*
 * Holds a parameter that one thread may change while another reads it. An Init call sets the
 * definition first; afterwards Set and SetNormalized write the value, and Value and GetNormalized
 * read it. Conversions between value and position are delegated to a Shape, which asks the
 * parameter for its bounds. The value is the one atomic member, so the definition and the display
 * texts must be in place before other threads use the object.
 */
#pragma once
// One plug-in parameter: definition, value (an atomic double) and its texts.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WDL_String.h"

namespace iplug
{
class IParam
{
public:
  enum EParamType { kTypeNone, kTypeInt, kTypeDouble };

  enum EFlags { kFlagsNone = 0, kFlagStepped = 1 << 0 };

  enum EParamUnit { kUnitPercentage = 0, kUnitDB = 4, kUnitFrequency = 12, kUnitCustom = 21 };

  using DisplayFunc = std::function<void(double, WDL_String&)>;

  // Maps between a value in the parameter's range and the normalised 0..1 position.
  struct Shape
  {
    virtual ~Shape() = default;
    // Returns an independent copy for the parameter to own, because InitDouble takes its shape by
    // reference and the default argument is a temporary.
    virtual std::unique_ptr<Shape> Clone() const = 0;
    // The shapes here read the bounds from param and store none, so one object can serve several
    // parameters.
    virtual double NormalizedToValue(double normalized, const IParam& param) const = 0;
    virtual double ValueToNormalized(double value, const IParam& param) const = 0;
  };

  struct ShapeLinear : Shape
  {
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<ShapeLinear>(*this); }
    double NormalizedToValue(double normalized, const IParam& param) const override;
    double ValueToNormalized(double value, const IParam& param) const override;
  };

  struct ShapePowCurve : Shape
  {
    explicit ShapePowCurve(double shape) : mShape(shape) {}
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<ShapePowCurve>(*this); }
    double NormalizedToValue(double normalized, const IParam& param) const override;
    double ValueToNormalized(double value, const IParam& param) const override;
    // The exponent: 1 is linear, and 2 puts the middle position at a quarter of the range. It must
    // not be zero, since the inverse raises to 1 / mShape.
    double mShape;
  };

  IParam();

  void InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label = "",
               int flags = 0, const char* group = "");
  void InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                  const char* label = "", int flags = 0, const char* group = "",
                  const Shape& shape = ShapeLinear(), EParamUnit unit = kUnitCustom,
                  DisplayFunc displayFunc = nullptr);
  // Texts are added after the Init call, which empties the list.
  void SetDisplayText(double value, const char* text);

  // Plain value: acquire loads, release stores; a store is constrained first.
  double Value() const { return mValue.load(std::memory_order_acquire); }
  void Set(double value) { mValue.store(Constrain(value), std::memory_order_release); }
  void SetNormalized(double normalized) { Set(FromNormalized(normalized)); }
  double GetNormalized() const { return ToNormalized(Value()); }

  // Stepped: snapped to the step, halves away from zero; then clamped. A NaN passes both.
  double Constrain(double value) const;
  double ToNormalized(double value) const;
  double FromNormalized(double normalized) const;

  // Null when no text matches. The pointer refers to a stored string and holds until the texts
  // change.
  const char* GetDisplayText(double value) const;
  int NDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }
  const char* GetDisplayTextAtIdx(int idx, double* value = nullptr) const;
  void GetDisplay(WDL_String& display, bool withDisplayText = true) const;
  void GetDisplayWithLabel(WDL_String& display, bool withDisplayText = true) const;

  const char* GetName() const { return mName.c_str(); }
  const char* GetLabel() const { return mLabel.c_str(); }
  const char* GetGroup() const { return mGroup.c_str(); }
  EParamType Type() const { return mType; }
  int GetFlags() const { return mFlags; }
  EParamUnit Unit() const { return mUnit; }
  bool GetStepped() const { return (mFlags & kFlagStepped) != 0; }
  double GetStep() const { return mStep; }
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetRange() const { return mMax - mMin; }
  double GetDefault() const { return mDefault; }
  int GetDisplayPrecision() const { return mDisplayPrecision; }
  const Shape& GetShape() const { return *mShape; }

private:
  void Init(EParamType type, const char* name, double defaultVal, double minVal, double maxVal,
            double step, const char* label, int flags, const char* group, const Shape& shape,
            EParamUnit unit, DisplayFunc displayFunc);

  std::atomic<double> mValue{0.0};
  // Fails the build where the atomic would need a lock, so that an audio thread can't be held up
  // by another thread reading or setting the value.
  static_assert(std::atomic<double>::is_always_lock_free);

  EParamType mType = kTypeNone;
  std::string mName;
  std::string mLabel;
  std::string mGroup;
  int mFlags = kFlagsNone;
  EParamUnit mUnit = kUnitCustom;
  // Init puts the smaller bound here, whatever order the caller used.
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  int mDisplayPrecision = 0;
  // Filled by the constructor, so conversions work even before an Init call.
  std::unique_ptr<Shape> mShape;
  DisplayFunc mDisplayFunc;
  // Kept in the order added; for a duplicate value the lookup finds the first.
  std::vector<std::pair<double, std::string>> mDisplayTexts;
};
} // namespace iplug
