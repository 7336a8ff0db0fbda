#include "common/progress_summary.h"

#include <algorithm>
#include <cmath>

namespace common {

namespace {
// Entry i as a whole number in [0, most]; -1 when it is not one (false,
// missing, fractional, out of range): a damaged entry adds nothing.
int wholeAt(const eng::Table& t, const std::string& key, int i, int most) {
  const auto& j = t.json();
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array() || i < 1 || size_t(i) > it->size()) return -1;
  const auto& v = (*it)[size_t(i - 1)];
  if (!v.is_number()) return -1;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > most) return -1;
  return int(d);
}
}  // namespace

GameProgress bestScore(const ReadTable& read, const std::string& file) {
  const eng::Table t = read(file).value_or(eng::Table{});
  return {{{.kind = ProgressFigure::Kind::Record, .value = std::max(0, wholeAt(t, "record", 1, 2000000000))}}};
}

int countTrue(const eng::Table& t, const std::string& key, int first, int count) {
  int n = 0;
  for (int i = first; i < first + count; ++i) n += t.boolAt(key, i) ? 1 : 0;
  return n;
}

int sumClamped(const eng::Table& t, const std::string& key, int first, int count, int most) {
  int n = 0;
  for (int i = first; i < first + count; ++i) n += std::max(0, wholeAt(t, key, i, most));
  return n;
}

int countWhole(const eng::Table& t, const std::string& key, int first, int count, int least, int most) {
  int n = 0;
  for (int i = first; i < first + count; ++i) n += wholeAt(t, key, i, most) >= least ? 1 : 0;
  return n;
}

}  // namespace common
