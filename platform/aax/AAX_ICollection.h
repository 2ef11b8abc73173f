#pragma once
// The host's collection of what one module contains: its effects, package name, maker, version.
#include "AAX_IEffectDescriptor.h"

class AAX_ICollection
{
public:
  virtual ~AAX_ICollection() = default;
  // Owned by the collection; null when the host cannot make one.
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
};
