// The chunk stages built for AVX2 (without FMA); called only where the CPU has AVX2.
#include "ChunkStages.h"

template int32_t ORVANTE::ProcessChunk<VectorTarget::kAvx2>(const iplug::sample*,
                                                             const iplug::sample*, iplug::sample*,
                                                             iplug::sample*, int);
