// The chunk stages built for AVX-512F (without FMA); called only where the CPU has it.
#include "ChunkStages.h"

template int32_t ORVANTE::ProcessChunk<VectorTarget::kAvx512>(const iplug::sample*,
                                                             const iplug::sample*, iplug::sample*,
                                                             iplug::sample*, int);
