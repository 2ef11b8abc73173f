// The switch that forces the chunk stages' instruction set, so that tests can take each path: it
// caps the widest one the CPU has and never asks for more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "VectorTarget.h"

TEST(VectorTarget, TheSwitchCapsTheWidestPath)
{
  unsetenv("ORVANTE_ISA");
  const VectorTarget widest = ChooseVectorTarget();
  const struct
  {
    const char* value;
    VectorTarget expected;
  } kCases[] = {
    {"sse2", VectorTarget::kSse2},
    {"avx2", std::min(VectorTarget::kAvx2, widest)},
    {"avx512", widest},
    {"AVX2", widest},
    {"", widest},
  };
  for (const auto& c : kCases)
  {
    setenv("ORVANTE_ISA", c.value, 1);
    EXPECT_EQ(ChooseVectorTarget(), c.expected) << c.value;
  }
  unsetenv("ORVANTE_ISA");
}
