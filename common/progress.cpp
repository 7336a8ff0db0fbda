#include "common/progress.h"

#include <cmath>

#include "engine/app/context.h"
#include "engine/store/table_store.h"

namespace common {

Progress::Progress(std::string file, std::function<eng::Table()> defaults)
    : m_file(std::move(file)), m_defaults(std::move(defaults)), m_table(m_defaults()) {}

eng::Table& Progress::load(eng::Context& ctx) {
  if (m_loaded) return m_table;
  m_loaded = true;
  if (auto t = ctx.tables().load(m_file)) {
    m_table = *t;
  } else {
    m_table = m_defaults();
    save(ctx);
  }
  return m_table;
}

void Progress::store(eng::Context& ctx, const std::string& key, int slot, double value) {
  m_table.setAt(key, slot, value);
  save(ctx);
}

void Progress::store(eng::Context& ctx, const std::string& key, int slot, bool value) {
  m_table.setAt(key, slot, value);
  save(ctx);
}

void Progress::save(eng::Context& ctx) { ctx.tables().save(m_table, m_file); }

int Progress::intAt(const std::string& key, int slot, int lo, int hi, int fallback) const {
  const auto& j = m_table.json();
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || slot < 1 || size_t(slot) > it->size()) return fallback;
  const auto& v = (*it)[size_t(slot - 1)];
  if (!v.is_number()) return fallback;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return fallback;
  return int(d);
}

}  // namespace common
