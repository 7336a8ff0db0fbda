// The app's one way of mixing a list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/rng.h"

namespace common {

/// For each position i from 1 to n in turn, swaps entry i with the entry at a
/// position drawn uniformly from 1 to n. (Not a uniform permutation: this is
/// the mix the games are tuned for.)
template <class T>
void shuffle(std::vector<T>& v, Rng& rng) {
  const int64_t n = int64_t(v.size());
  for (int64_t i = 0; i < n; ++i) {
    const int64_t j = rng.range(1, n) - 1;
    std::swap(v[size_t(i)], v[size_t(j)]);
  }
}

}  // namespace common
