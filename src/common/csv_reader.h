// The one CSV reader of the program's inputs (the games and teams files of
// `import`, `backtest` and the week import): a table of named columns, and
// faults located by file, line and column for the message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lm {

// One CSV table: the header's column names and the data rows with their
// line numbers (from 1; empty lines are skipped).
struct CsvTable {
  std::vector<std::string> columns;
  struct Row {
    int line;
    std::vector<std::string> fields;
  };
  std::vector<Row> rows;
};

// A fault in an input file, located for the message.
class InputError {
 public:
  explicit InputError(std::string file) : file_(std::move(file)) {}
  // FILE[:LINE][: column COLUMN (NAME)]: what. A line or column of 0 is left
  // out. Returns false, for the callers' "return err.Set(...)".
  bool Set(int line, int column, const std::string& columnName, const std::string& what);
  const std::string& message() const { return message_; }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::string message_;
};

// The rows of a CSV text: a byte-order mark before the header is skipped,
// fields may be quoted ("" inside quotes is one quote), every row must have
// the header's number of columns and no column name may come twice.
bool ParseCsv(const std::string& text, CsvTable& table, InputError& err);

// Finds the columns by name in the header; a missing one is a fault of line 1.
bool FindColumns(const CsvTable& t, const std::vector<std::string>& names, std::vector<size_t>& at, InputError& err);
// The column of that name, if the header has it.
std::optional<size_t> OptionalColumn(const CsvTable& t, const std::string& name);

}  // namespace lm
