/*
 * Clearing fills both buf and coef with zeros, end to end.
 */
#include "OSEQ.h"

void OSEQ::Clear() noexcept {
  std::fill(std::begin(buf), std::end(buf), 0.0);
  std::fill(std::begin(coef), std::end(coef), 0.0);
}
