/*
 * Reads CSV text into a table of named columns and rows, and finds columns in it by name. ParseCsv
 * takes the first line that is not empty as the header and holds each later row to its number of
 * fields. FindColumns and OptionalColumn can therefore turn a name into an index that fits every
 * row. ParseCsv and FindColumns report failures through InputError::Set.
 */
#include "common/csv_reader.h"

#include <algorithm>

#include "common/fault_text.h"

namespace lm {

// Builds a message such as "games.csv:3: column 2 (name): what", leaving out a line or column of
// 0. It returns false so that a caller can fail with return err.Set(...).
bool InputError::Set(int line, int column, const std::string& columnName, const std::string& what) {
  message_ = file_;
  if (line > 0) message_ += ":" + std::to_string(line);
  if (column > 0) message_ += ": column " + std::to_string(column) + " (" + ShownText(columnName) + ")";
  message_ += ": " + what;
  return false;
}

bool ParseCsv(const std::string& text, CsvTable& table, InputError& err) {
  // A byte-order mark before the header is no part of the first column's name.
  size_t pos = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  int line = 0;
  bool header = true;
  while (pos < text.size()) {
    // The line is cut before its quotes are looked at, so a quoted field cannot hold a line break.
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A blank line is skipped after it was counted, so that messages and rows keep the file's own
    // line numbers.
    if (raw.empty()) continue;
    std::vector<std::string> fields;
    fields.reserve(table.columns.size());
    std::string cur;
    size_t i = 0;
    for (;;) {
      cur.clear();
      if (i < raw.size() && raw[i] == '"') {
        ++i;
        bool closed = false;
        while (i < raw.size()) {
          if (raw[i] == '"') {
            // Two quotes inside a quoted field stand for one: "a ""b""" reads as a "b".
            if (i + 1 < raw.size() && raw[i + 1] == '"') {
              cur.push_back('"');
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          cur.push_back(raw[i++]);
        }
        if (!closed)
          return err.Set(line, static_cast<int>(fields.size()) + 1, "quoted field", "expected a closing quote");
        if (i < raw.size() && raw[i] != ',')
          return err.Set(line, static_cast<int>(fields.size()) + 1, "quoted field",
                         "expected a comma after the closing quote");
      } else {
        const size_t comma = std::min(raw.find(',', i), raw.size());
        cur.assign(raw, i, comma - i);
        i = comma;
      }
      fields.push_back(std::move(cur));
      if (i >= raw.size()) break;
      ++i;  // the comma
      // A comma at the end leaves one more, empty field: "a,b," has three.
      if (i == raw.size()) {
        fields.emplace_back();
        break;
      }
    }
    if (header) {
      // Lookups by name stop at the first match, so a repeated name would hide the later column.
      for (size_t c = 0; c < fields.size(); ++c)
        for (size_t k = 0; k < c; ++k)
          if (fields[k] == fields[c])
            return err.Set(
                line, static_cast<int>(c) + 1, fields[c],
                "expected each column name once in the header (column " + std::to_string(k + 1) + " has it already)");
      table.columns = fields;
      header = false;
      continue;
    }
    if (fields.size() != table.columns.size())
      return err.Set(line, 0, "",
                     "expected " + std::to_string(table.columns.size()) + " columns as in the header, found " +
                         std::to_string(fields.size()));
    table.rows.push_back({line, std::move(fields)});
  }
  if (header) return err.Set(0, 0, "", "expected a header line with the column names; the file is empty");
  return true;
}

// On success at[i] is the column of names[i], whatever the order in the header.
bool FindColumns(const CsvTable& t, const std::vector<std::string>& names, std::vector<size_t>& at, InputError& err) {
  at.clear();
  for (const std::string& n : names) {
    auto it = std::find(t.columns.begin(), t.columns.end(), n);
    if (it == t.columns.end()) return err.Set(1, 0, "", "expected a column named \"" + n + "\" in the header");
    at.push_back(static_cast<size_t>(it - t.columns.begin()));
  }
  return true;
}

std::optional<size_t> OptionalColumn(const CsvTable& t, const std::string& name) {
  auto it = std::find(t.columns.begin(), t.columns.end(), name);
  if (it == t.columns.end()) return std::nullopt;
  return static_cast<size_t>(it - t.columns.begin());
}

}  // namespace lm
