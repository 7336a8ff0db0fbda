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
    padLists();
  } else {
    m_table = m_defaults();
    save(ctx);
  }
  return m_table;
}

void Progress::padLists() {
  // A list the file holds shorter than the game's (or not as a list) gets
  // the defaults' entries it lacks, so every save writes it whole; entries it
  // has, and keys the game does not know, are kept.
  const eng::Table defaults = m_defaults();
  for (const auto& [key, value] : defaults.json().items()) {
    if (!value.is_array()) continue;
    const auto it = m_table.json().find(key);
    if (it == m_table.json().end() || !it->is_array()) {
      nlohmann::json j = m_table.json();
      j[key] = value;
      m_table = eng::Table(std::move(j));
      continue;
    }
    if (it->size() >= value.size()) continue;
    nlohmann::json j = m_table.json();
    for (size_t i = it->size(); i < value.size(); ++i) j[key].push_back(value[i]);
    m_table = eng::Table(std::move(j));
  }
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
