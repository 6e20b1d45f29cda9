// The CSV reader of the program's input files.
#include "common/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

TEST(CsvReader, ReadsRowsWithTheirLineNumbers) {
  // A byte-order mark, CR LF line ends, an empty line, quoted fields with a
  // comma and a doubled quote inside, an empty last field.
  const std::string text = "\xEF\xBB\xBFweek,name,line\r\n1,\"Dallas, TX\",3\r\n\r\n2,\"say \"\"hi\"\"\",\r\n";
  CsvTable t;
  InputError err("g.csv");
  ASSERT_TRUE(ParseCsv(text, t, err)) << err.message();
  EXPECT_EQ(t.columns, (std::vector<std::string>{"week", "name", "line"}));
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].line, 2);
  EXPECT_EQ(t.rows[0].fields, (std::vector<std::string>{"1", "Dallas, TX", "3"}));
  EXPECT_EQ(t.rows[1].line, 4);
  EXPECT_EQ(t.rows[1].fields, (std::vector<std::string>{"2", "say \"hi\"", ""}));
  // Column positions count from 0, so the third column is 2; a name the header lacks gives no
  // value here, not an error.
  EXPECT_EQ(OptionalColumn(t, "line"), 2u);
  EXPECT_EQ(OptionalColumn(t, "spread"), std::nullopt);
}

TEST(CsvReader, FaultsNameTheFileLineAndColumn) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "g.csv: expected a header line with the column names; the file is empty"},
      {"a,b\n1\n", "g.csv:2: expected 2 columns as in the header, found 1"},
      {"a,b\n1,\"open\n", "g.csv:2: column 2 (quoted field): expected a closing quote"},
      {"a,b\n\"x\"y,2\n", "g.csv:2: column 1 (quoted field): expected a comma after the closing quote"},
      {"a,b,a\n", "g.csv:1: column 3 (a): expected each column name once in the header (column 1 has it already)"},
  };
  for (const Case& c : cases) {
    CsvTable t;
    InputError err("g.csv");
    EXPECT_FALSE(ParseCsv(c.text, t, err)) << c.text;
    EXPECT_EQ(err.message(), c.message) << c.text;
  }
  CsvTable t;
  InputError err("g.csv");
  ASSERT_TRUE(ParseCsv("a,b\n", t, err));
  std::vector<size_t> at;
  EXPECT_FALSE(FindColumns(t, {"b", "c"}, at, err));
  EXPECT_EQ(err.message(), "g.csv:1: expected a column named \"c\" in the header");
}

}  // namespace
}  // namespace lm
