#pragma once

#include "Lanes.h"

// The instruction sets the chunk stages are built for, each in its own file with its flags and,
// as everywhere, without fused multiply-adds: SSE2, which every x86-64 has, AVX2 and AVX-512F.
enum class VectorTarget
{
  kSse2,
  kAvx2,
  kAvx512
};

// Each target's widest lanes of doubles.
template <VectorTarget>
struct WideLanes;
template <>
struct WideLanes<VectorTarget::kSse2>
{
  using type = Pair;
};
template <>
struct WideLanes<VectorTarget::kAvx2>
{
  using type = Quad;
};
template <>
struct WideLanes<VectorTarget::kAvx512>
{
  using type = Oct;
};
template <VectorTarget target>
using Wide = typename WideLanes<target>::type;

// The widest target this CPU runs. ORVANTE_ISA in the environment (sse2, avx2 or avx512) caps it,
// so that tests can take each path; a value it does not name leaves the widest.
VectorTarget ChooseVectorTarget() noexcept;
const char* NameOf(VectorTarget target) noexcept;
