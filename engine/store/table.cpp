#include "engine/store/table.h"

#include <cmath>
#include <cstdint>

#include "engine/core/log.h"

namespace eng {

nlohmann::json tableNumber(double value) {
  // Whole numbers go out as integers so the files read {"record":[0]}; only
  // those that a double holds exactly (|v| < 2^53) are turned, so none changes.
  constexpr double kExact = 9007199254740992.0;
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kExact) {
    return nlohmann::json(static_cast<int64_t>(value));
  }
  return nlohmann::json(value);
}

Table::Table(nlohmann::json object) : m_json(std::move(object)) { ENG_ASSERT(m_json.is_object()); }

bool Table::has(const std::string& key) const { return m_json.contains(key); }

double Table::number(const std::string& key) const {
  auto it = m_json.find(key);
  if (it == m_json.end() || !it->is_number()) return 0;
  return it->get<double>();
}

bool Table::boolean(const std::string& key) const {
  auto it = m_json.find(key);
  if (it == m_json.end() || !it->is_boolean()) return false;
  return it->get<bool>();
}

void Table::set(const std::string& key, double value) { m_json[key] = tableNumber(value); }

void Table::set(const std::string& key, bool value) { m_json[key] = value; }

int Table::listSize(const std::string& key) const {
  auto it = m_json.find(key);
  if (it == m_json.end() || !it->is_array()) return 0;
  return static_cast<int>(it->size());
}

const nlohmann::json* Table::entry(const std::string& key, int i) const {
  auto it = m_json.find(key);
  if (it == m_json.end() || !it->is_array()) return nullptr;
  if (i < 1 || static_cast<size_t>(i) > it->size()) return nullptr;
  return &(*it)[static_cast<size_t>(i - 1)];
}

double Table::numberAt(const std::string& key, int i) const {
  const nlohmann::json* e = entry(key, i);
  return e && e->is_number() ? e->get<double>() : 0;
}

bool Table::boolAt(const std::string& key, int i) const {
  const nlohmann::json* e = entry(key, i);
  return e && e->is_boolean() ? e->get<bool>() : false;
}

nlohmann::json* Table::slotForSet(const std::string& key, int i, const nlohmann::json& fill) {
  if (i < 1 || i > kMaxListSize) {
    log("table: entry %d of \"%s\" is outside 1..%d; not set", i, key.c_str(), kMaxListSize);
    return nullptr;
  }
  nlohmann::json& list = m_json[key];
  if (!list.is_array()) {
    if (!list.is_null()) log("table: \"%s\" held no list; it becomes one", key.c_str());
    list = nlohmann::json::array();
  }
  while (list.size() < static_cast<size_t>(i)) list.push_back(fill);
  return &list[static_cast<size_t>(i - 1)];
}

void Table::setAt(const std::string& key, int i, double value) {
  if (nlohmann::json* slot = slotForSet(key, i, nlohmann::json(0))) *slot = tableNumber(value);
}

void Table::setAt(const std::string& key, int i, bool value) {
  if (nlohmann::json* slot = slotForSet(key, i, nlohmann::json(false))) *slot = value;
}

void Table::setList(const std::string& key, const std::vector<double>& values) {
  nlohmann::json list = nlohmann::json::array();
  for (double v : values) list.push_back(tableNumber(v));
  m_json[key] = std::move(list);
}

void Table::setList(const std::string& key, const std::vector<bool>& values) {
  nlohmann::json list = nlohmann::json::array();
  for (bool v : values) list.push_back(v);
  m_json[key] = std::move(list);
}

std::string Table::text() const {
  // Replace rather than throw on bad UTF-8: a file must always be writable.
  return m_json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
