#pragma once
// The framework's AAX editor object, which the host creates through the GUI factory. What it
// shows comes with the editor; until then it is the bare object the host holds and releases.
#include "AAX_CEffectGUI.h"

namespace iplug
{
class AAX_CEffectGUI_IPLUG : public AAX_CEffectGUI
{
public:
  // The GUI factory that the host description registers.
  static AAX_IEffectGUI* Create();
};
} // namespace iplug
