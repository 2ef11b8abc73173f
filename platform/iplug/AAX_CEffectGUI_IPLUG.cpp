/*
 * Allocates a new effect GUI object for each Create call.
 */
#include "AAX_CEffectGUI_IPLUG.h"

namespace iplug
{
AAX_IEffectGUI* AAX_CEffectGUI_IPLUG::Create() { return new AAX_CEffectGUI_IPLUG; }
} // namespace iplug
