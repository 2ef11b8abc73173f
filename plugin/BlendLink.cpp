// Blend Link: "Low Blend" drives the other three blends at the top of every block, and the
// editor learns the copies through a queue that the main thread drains.
#include <algorithm>
#include <mutex>
#include <vector>

#include "ORVANTE.h"

namespace
{
// Instances whose queue is built. The framework's timer starts inside the base constructor,
// possibly on another thread, so a tick can come before the members exist or while they go.
struct LiveInstances
{
  std::mutex mutex;
  std::vector<const ORVANTE*> instances;
};

LiveInstances& Live()
{
  static LiveInstances live;
  return live;
}
} // namespace

void ORVANTE::RegisterForIdle(bool live)
{
  LiveInstances& registry = Live();
  std::lock_guard lock(registry.mutex);
  auto& instances = registry.instances;
  if (live)
    instances.push_back(this);
  else
    instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
}

void ORVANTE::ApplyBlendLink()
{
  struct Target
  {
    int param;
    Relaxed<double> ORVANTE::*member;
  };
  static constexpr Target kTargets[] = {{kMidABlend, &ORVANTE::mMidABlend},
                                        {kMidBBlend, &ORVANTE::mMidBBlend},
                                        {kHighBlend, &ORVANTE::mHighBlend}};
  for (const Target& target : kTargets)
  {
    if (mBlendLink.load() != 1)
      return;
    // The host is not told; the member follows the source member, not the copied value.
    GetParam(target.param)->Set(GetParam(kLowBlend)->Value());
    (this->*target.member).store(mLowBlend.load());
    QueueEditorRefresh();
  }
}

// Every parameter's normalised value; a full queue drops the entry rather than wait.
void ORVANTE::QueueEditorRefresh()
{
  for (int i = 0; i < kNumParams; ++i)
    mBlendLinkQueue.Push({i, GetParam(i)->GetNormalized()});
}

void ORVANTE::OnIdle()
{
  LiveInstances& registry = Live();
  std::lock_guard lock(registry.mutex);
  const auto& instances = registry.instances;
  if (std::find(instances.begin(), instances.end(), this) == instances.end())
    return;
  iplug::ParamTuple entry;
  while (mBlendLinkQueue.Pop(entry))
    SendParameterValueFromDelegate(entry.idx, entry.value, true);
}
