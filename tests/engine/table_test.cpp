#include "engine/store/table.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

using eng::Table;
using nlohmann::json;

namespace {

Table fromText(const char* text) { return Table(json::parse(text)); }

class TableQuiet : public ::testing::Test {
protected:
  void SetUp() override { eng::setLogQuiet(true); }
  void TearDown() override { eng::setLogQuiet(false); }
};

}  // namespace

TEST(Table, ReadsOfMissingKeysWrongTypesAndBadIndexesGiveDefaults) {
  const Table t = fromText(R"({"n": 4, "b": true, "s": "x", "o": {"k": 1},
                               "list": [7, true, "z", null], "empty": []})");
  struct Row { const char* key; double number; bool boolean; int size; };
  const Row rows[] = {
      {"absent", 0, false, 0}, {"n", 4, false, 0},     {"b", 0, true, 0},
      {"s", 0, false, 0},      {"o", 0, false, 0},     {"list", 0, false, 4},
      {"empty", 0, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(t.number(r.key), r.number);
    EXPECT_EQ(t.boolean(r.key), r.boolean);
    EXPECT_EQ(t.listSize(r.key), r.size);
    EXPECT_EQ(t.numberAt(r.key, 1), r.key == std::string("list") ? 7 : 0);
  }
  struct At { int i; double number; bool boolean; };
  const At ats[] = {{-1, 0, false}, {0, 0, false}, {1, 7, false}, {2, 0, true},
                    {3, 0, false},  {4, 0, false}, {5, 0, false}, {1000, 0, false}};
  for (const At& a : ats) {
    SCOPED_TRACE(a.i);
    EXPECT_EQ(t.numberAt("list", a.i), a.number);
    EXPECT_EQ(t.boolAt("list", a.i), a.boolean);
  }
  EXPECT_TRUE(t.has("n"));
  EXPECT_TRUE(t.has("empty"));
  EXPECT_FALSE(t.has("absent"));
}

TEST(Table, NumbersAreWrittenAsIntegersWhenWhole) {
  struct Row { double value; const char* text; };
  const Row rows[] = {{0, "0"},       {-0.0, "0"},    {3, "3"},        {-7, "-7"},
                      {1000, "1000"}, {2.5, "2.5"},   {0.1, "0.1"},    {-1.25, "-1.25"},
                      {1e20, "1e+20"}, {9007199254740991.0, "9007199254740991"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    Table t;
    t.set("v", r.value);
    EXPECT_EQ(t.text(), std::string(R"({"v":)") + r.text + "}");
    EXPECT_EQ(t.number("v"), r.value);
  }
}

TEST(Table, FreshRecordTableIsWrittenExactly) {
  Table t;
  t.setList("record", std::vector<double>{0});
  EXPECT_EQ(t.text(), R"({"record":[0]})");
  Table u;
  u.setAt("record", 1, 0);
  EXPECT_EQ(u.text(), R"({"record":[0]})");
}

TEST(Table, SetsAndReadsScalars) {
  Table t;
  t.set("musicOn", true);
  t.set("count", 12);
  t.set("ratio", 0.75);
  t.set("musicOn", false);  // replaces
  EXPECT_FALSE(t.boolean("musicOn"));
  EXPECT_TRUE(t.has("musicOn"));
  EXPECT_EQ(t.number("count"), 12);
  EXPECT_EQ(t.number("ratio"), 0.75);
  EXPECT_EQ(t.json(), json::parse(R"({"musicOn":false,"count":12,"ratio":0.75})"));
}

TEST(Table, ListsAreCountedFromOne) {
  Table t;
  t.setList("records", std::vector<bool>{false, true, false});
  EXPECT_EQ(t.listSize("records"), 3);
  EXPECT_FALSE(t.boolAt("records", 1));
  EXPECT_TRUE(t.boolAt("records", 2));
  EXPECT_EQ(t.json()["records"][1], true);  // entry 2 is the second element

  t.setAt("records", 1, true);
  EXPECT_EQ(t.text(), R"({"records":[true,true,false]})");

  t.setList("scores", std::vector<double>{5, 0, 2.5});
  EXPECT_EQ(t.numberAt("scores", 1), 5);
  EXPECT_EQ(t.numberAt("scores", 3), 2.5);
  t.setAt("scores", 2, 3);
  EXPECT_EQ(t.json()["scores"], json::parse("[5,3,2.5]"));
}

TEST_F(TableQuiet, SetAtAppendsGrowsAndRefusesBadIndexes) {
  Table t;
  t.setAt("records", 1, 4);  // a missing key becomes a list
  t.setAt("records", 2, 5);  // size + 1 appends
  t.setAt("records", 5, 9);  // beyond: the gap is filled with zeros
  EXPECT_EQ(t.json()["records"], json::parse("[4,5,0,0,9]"));

  t.setAt("goal", 3, true);
  EXPECT_EQ(t.json()["goal"], json::parse("[false,false,true]"));

  const Table before = t;
  t.setAt("records", 0, 1);
  t.setAt("records", -3, 1);
  t.setAt("goal", Table::kMaxListSize + 1, true);
  t.setAt("fresh", 0, true);
  EXPECT_EQ(t, before);

  t.set("n", 3);
  t.setAt("n", 2, 8);  // a scalar is replaced by a list
  EXPECT_EQ(t.json()["n"], json::parse("[0,8]"));
}

TEST(Table, ListsMayMixBooleansAndNumbers) {
  // The memory game starts from 100 times false and stores star counts.
  Table t;
  t.setList("records", std::vector<bool>(100, false));
  t.setAt("records", 1, 3);
  t.setAt("records", 2, 0);
  EXPECT_EQ(t.listSize("records"), 100);
  EXPECT_EQ(t.numberAt("records", 1), 3);
  EXPECT_EQ(t.numberAt("records", 2), 0);
  EXPECT_EQ(t.numberAt("records", 3), 0);  // false reads as 0
  EXPECT_FALSE(t.boolAt("records", 1));    // a number is no boolean
  EXPECT_EQ(t.json()["records"][0], 3);
  EXPECT_EQ(t.json()["records"][1], 0);
  EXPECT_EQ(t.json()["records"][2], false);
  const std::string prefix = R"({"records":[3,0,false,false,)";
  EXPECT_EQ(t.text().substr(0, prefix.size()), prefix);
}

TEST(Table, UnknownKeysAreKeptWhenOthersChange) {
  const char* text = R"({"records":[false,false],"extra":{"a":[1,"x",null],"f":1.0},
                         "name":"h\u00e9","big":12345678901234,"half":0.5})";
  Table t = fromText(text);
  t.setAt("records", 2, true);
  const json out = json::parse(t.text());
  const json in = json::parse(text);
  for (const char* key : {"extra", "name", "big", "half"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(out[key], in[key]);
    EXPECT_EQ(out[key].dump(), in[key].dump());  // 1.0 stays 1.0
  }
  EXPECT_EQ(out["records"], json::parse("[false,true]"));
}
