// A game's progress table ("TablaRush.json" and the others): loaded once per
// run on first use, created with the game's defaults and saved at once when the
// file is missing, saved whole at the moment a value changes.
#pragma once
#include <functional>
#include <string>

#include "engine/store/table.h"

namespace eng {
class Context;
}

namespace common {

class Progress {
public:
  /// `file`: the table's file name; `defaults`: the table a first run starts with.
  Progress(std::string file, std::function<eng::Table()> defaults);

  /// Loads the table on the first call of the run (creating and saving the
  /// defaults when the file is missing); later calls only return it.
  eng::Table& load(eng::Context& ctx);
  bool loaded() const { return m_loaded; }
  /// The table in memory (the defaults until load()).
  eng::Table& table() { return m_table; }
  const eng::Table& table() const { return m_table; }

  /// Sets entry `slot` (from 1) of the list `key` and saves the table at once.
  void store(eng::Context& ctx, const std::string& key, int slot, double value);
  void store(eng::Context& ctx, const std::string& key, int slot, bool value);
  /// Writes the table whole, now.
  void save(eng::Context& ctx);

  /// Entry `slot` of the list `key` as a whole number in [lo, hi]; `fallback`
  /// when the entry is missing, not a number, fractional or out of range.
  int intAt(const std::string& key, int slot, int lo, int hi, int fallback) const;

  const std::string& file() const { return m_file; }

private:
  std::string m_file;
  std::function<eng::Table()> m_defaults;
  eng::Table m_table;
  bool m_loaded = false;
};

}  // namespace common
