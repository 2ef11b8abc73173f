// The chunk stages built for SSE2, which every x86-64 has.
#include "ChunkStages.h"

template int32_t ORVANTE::ProcessChunk<VectorTarget::kSse2>(const iplug::sample*,
                                                             const iplug::sample*, iplug::sample*,
                                                             iplug::sample*, int);
