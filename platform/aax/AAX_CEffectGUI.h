#pragma once
// The editor side of an AAX effect, as the host holds it.
#include "ACFUnknown.h"

class AAX_IEffectGUI : public IACFUnknown
{
};

class AAX_CEffectGUI : public AAX_IEffectGUI, public CACFUnknown
{
public:
  uint32_t AddRef() override { return InternalAddRef(); }
  uint32_t Release() override { return InternalRelease(); }
};
