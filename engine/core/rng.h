// The app's one random generator: small, seeded, the same sequence on every
// platform (no std::distribution, whose output differs between libraries).
#pragma once
#include <cstdint>

namespace eng {

/// Seeded generator (xoshiro128**-style on 64-bit splitmix seed).
class Rng {
public:
  explicit Rng(uint64_t seed = 1) { reseed(seed); }

  /// Restarts the sequence from a seed.
  void reseed(uint64_t seed) {
    for (auto& s : m_s) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      s = z ^ (z >> 31);
    }
  }

  /// Next raw 64-bit value.
  uint64_t next() {
    const uint64_t result = rotl(m_s[1] * 5, 7) * 9;
    const uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 45);
    return result;
  }

  /// Uniform whole number in [lo, hi] (both included). lo <= hi.
  int64_t range(int64_t lo, int64_t hi) {
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    if (span == 0) return static_cast<int64_t>(next());
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do { v = next(); } while (v >= limit);
    return lo + static_cast<int64_t>(v % span);
  }

  /// Uniform real in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t m_s[4];
};

}  // namespace eng
