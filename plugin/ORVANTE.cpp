#include "ORVANTE.h"

#include "Configuration.h"
#include "EditorGraphics.h"
#include "EditorLayout.h"
#include "WDL_Mutex.h"

ORVANTE::ORVANTE(const iplug::InstanceInfo& info)
  : iplug::IPlugAAX(info, MakeConfig()), mProcessChunk(ChunkFunctionFor(ChooseVectorTarget()))
{
  DefineParameters();
  // Every derived member from the defaults, so the first reset and block see valid values.
  for (int i = 0; i < kNumParams; ++i)
    OnParamChange(i);
  RegisterForIdle(true);
  mGraphicsFactory = MakeGraphicsFactory(*this);
  mLayoutFunction = LayoutEditor;
}

ORVANTE::~ORVANTE() { RegisterForIdle(false); }

iplug::IPlugAAX* iplug::MakePlug(const iplug::InstanceInfo& info)
{
  static WDL_Mutex sMutex;
  WDL_MutexLock lock(&sMutex);
  return new ORVANTE(info);
}
