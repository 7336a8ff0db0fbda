#include "common/record_table.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;

// A record of two lists of three whole numbers and an optional "note".
struct Rec {
  std::array<int, 3> a{}, b{};
};

std::optional<Rec> readRec(const json& r, std::string& why) {
  Rec out;
  if (!r.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  if (!common::onlyKeys(r, {"a", "b", "note"}, why) || !common::readWholeList(r, "a", out.a, why) ||
      !common::readWholeList(r, "b", out.b, why))
    return std::nullopt;
  return out;
}

std::optional<std::vector<Rec>> parseRecs(std::string_view text, std::string* why) {
  return common::readRecords<Rec>(json::parse(text, nullptr, false), 2, "must be a list of 2 records", "record",
                                  readRec, why);
}

}  // namespace

// A table of the right size is read record by record; each fault names the
// record by its number and the key (or entry) at fault.
TEST(RecordTable, ReadsEachRecordAndNamesTheFirstFault) {
  std::string why;
  const auto good = parseRecs(R"([{"a":[1,2,3],"b":[4,5,6]},{"a":[7,8,9],"b":[0,0,-1],"note":"x"}])", &why);
  ASSERT_TRUE(good.has_value()) << why;
  EXPECT_EQ((*good)[1].a, (std::array<int, 3>{7, 8, 9}));
  EXPECT_EQ((*good)[1].b[2], -1);

  struct Case { const char* text; const char* says; };
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {R"([{"a":[1,2,3],"b":[4,5,6]}])", "must be a list of 2 records"},
      {R"({"a":1})", "must be a list of 2 records"},
      {R"([{"a":[1,2,3],"b":[4,5,6]},[1]])", "record 2: not an object"},
      {R"([{"a":[1,2,3],"b":[4,5,6],"c":1},{}])", "record 1: unknown key \"c\""},
      {R"([{"a":[1,2],"b":[4,5,6]},{}])", "record 1: \"a\" must be a list of 3 numbers"},
      {R"([{"b":[4,5,6]},{}])", "record 1: \"a\" must be a list of 3 numbers"},
      {R"([{"a":[1,2,3],"b":[4,5.5,6]},{}])", "record 1: \"b\" entry 2 is not a whole number"},
      {R"([{"a":[1,2,3],"b":[4,5,6]},{"a":[1,2,"3"],"b":[4,5,6]}])", "record 2: \"a\" entry 3 is not a whole number"},
  };
  for (const Case& c : cases) {
    why.clear();
    EXPECT_FALSE(parseRecs(c.text, &why).has_value()) << c.text;
    EXPECT_EQ(why, c.says) << c.text;
  }
  EXPECT_FALSE(parseRecs("[]", nullptr).has_value());  // no reason asked for
}

// A table file is read whole and parsed; a missing file and a fault in the
// text each say which file.
TEST(RecordTable, LoadsAFileAndSaysWhichFileIsAtFault) {
  const auto dir = std::filesystem::temp_directory_path() / ("record_table_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.json").string(), bad = (dir / "bad.json").string();
  std::ofstream(good) << R"([{"a":[1,2,3],"b":[4,5,6]},{"a":[7,8,9],"b":[1,1,1]}])";
  std::ofstream(bad) << R"([{"a":[1,2,3],"b":[4,5,6]}])";
  std::string why;
  const auto table = common::loadTable(good, &why, parseRecs);
  ASSERT_TRUE(table.has_value()) << why;
  EXPECT_EQ((*table)[0].b[0], 4);
  EXPECT_FALSE(common::loadTable(bad, &why, parseRecs).has_value());
  EXPECT_EQ(why, bad + ": must be a list of 2 records");
  EXPECT_FALSE(common::loadTable((dir / "none.json").string(), &why, parseRecs).has_value());
  EXPECT_EQ(why, "cannot read " + (dir / "none.json").string());
  std::filesystem::remove_all(dir);
}
