// A progress table: a keyed record of numbers, booleans and lists of them,
// kept whole in memory and written whole as one JSON object.
//
// File form: one JSON object. Values are numbers, `true`/`false`, or arrays of
// numbers and booleans (an array may mix both). Whole numbers are written as
// JSON integers ({"record":[0]}, never 0.0). Lists are counted from 1 in this
// API: entry 1 is the array's first element. Keys and values the app does not
// use are kept as they were read and written back unchanged.
//
// Reads never throw: a missing key, a wrong type or an entry out of range
// gives the default (0 or false).
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

/// One progress table. A plain value: copy it, compare it, keep it for the run.
class Table {
public:
  /// Largest list setAt() grows to; an index above it is ignored (and logged).
  static constexpr int kMaxListSize = 100000;

  /// An empty table.
  Table() = default;
  /// A table holding a JSON object (asserted: callers check the top level).
  explicit Table(nlohmann::json object);

  /// True if the key is present, whatever its value.
  bool has(const std::string& key) const;
  /// The number under key; 0 if absent or not a number.
  double number(const std::string& key) const;
  /// The boolean under key; false if absent or not a boolean.
  bool boolean(const std::string& key) const;

  /// Sets key to a number (a whole number is stored as an integer).
  void set(const std::string& key, double value);
  void set(const std::string& key, int value) { set(key, double(value)); }
  /// Sets key to a boolean.
  void set(const std::string& key, bool value);
  /// A string literal would silently turn into `true`.
  void set(const std::string& key, const char* value) = delete;

  /// Entries of the list under key; 0 if absent or not a list.
  int listSize(const std::string& key) const;
  /// Entry i (from 1) of the list under key as a number; 0 if absent, out of
  /// range or not a number (a `false` entry reads as 0).
  double numberAt(const std::string& key, int i) const;
  /// Entry i (from 1) of the list under key as a boolean; false if absent, out
  /// of range or not a boolean.
  bool boolAt(const std::string& key, int i) const;

  /// Sets entry i (from 1) of the list under key. i = listSize + 1 appends;
  /// a larger i first grows the list with the value's default (0 or false).
  /// A missing key (or one that holds no list) becomes a new list. i < 1 or
  /// i > kMaxListSize is a caller's mistake: logged, table unchanged.
  void setAt(const std::string& key, int i, double value);
  void setAt(const std::string& key, int i, int value) { setAt(key, i, double(value)); }
  void setAt(const std::string& key, int i, bool value);
  void setAt(const std::string& key, int i, const char* value) = delete;

  /// Replaces the value under key with a list of numbers (entry 1 first).
  void setList(const std::string& key, const std::vector<double>& values);
  /// Replaces the value under key with a list of booleans (entry 1 first).
  void setList(const std::string& key, const std::vector<bool>& values);

  /// The whole table as JSON (an object).
  const nlohmann::json& json() const { return m_json; }
  /// The file text: compact JSON, no trailing newline.
  std::string text() const;

  bool operator==(const Table& other) const { return m_json == other.m_json; }

private:
  const nlohmann::json* entry(const std::string& key, int i) const;
  nlohmann::json* slotForSet(const std::string& key, int i, const nlohmann::json& fill);

  nlohmann::json m_json = nlohmann::json::object();
};

/// The JSON value stored for a number: an integer when it is whole.
nlohmann::json tableNumber(double value);

}  // namespace eng
