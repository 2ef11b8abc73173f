// The chunk stages' target, from the CPU and the environment, and each target's chunk function.
#include "VectorTarget.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ORVANTE.h"

namespace
{
constexpr VectorTarget kTargets[] = {VectorTarget::kSse2, VectorTarget::kAvx2,
                                     VectorTarget::kAvx512};
}

VectorTarget ChooseVectorTarget() noexcept
{
  // The CPU's features as the operating system enables them: AVX state is saved on a switch.
  __builtin_cpu_init();
  VectorTarget widest = VectorTarget::kSse2;
  if (__builtin_cpu_supports("avx2"))
    widest = VectorTarget::kAvx2;
  if (widest == VectorTarget::kAvx2 && __builtin_cpu_supports("avx512f"))
    widest = VectorTarget::kAvx512;

  const char* forced = std::getenv("ORVANTE_ISA");
  for (VectorTarget target : kTargets)
    if (forced != nullptr && std::strcmp(forced, NameOf(target)) == 0)
      return std::min(target, widest);
  return widest;
}

const char* NameOf(VectorTarget target) noexcept
{
  switch (target)
  {
    case VectorTarget::kAvx512: return "avx512";
    case VectorTarget::kAvx2: return "avx2";
    default: return "sse2";
  }
}

ORVANTE::ChunkFunction ORVANTE::ChunkFunctionFor(VectorTarget target)
{
  switch (target)
  {
    case VectorTarget::kAvx512: return &ORVANTE::ProcessChunk<VectorTarget::kAvx512>;
    case VectorTarget::kAvx2: return &ORVANTE::ProcessChunk<VectorTarget::kAvx2>;
    default: return &ORVANTE::ProcessChunk<VectorTarget::kSse2>;
  }
}
