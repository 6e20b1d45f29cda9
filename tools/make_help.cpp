// make_help SOURCE LMK.TXT LMK.IDX [HEADER]: compiles the help topics.
//
// The source is ASCII with LF line ends. A topic starts with a line
// "@NNN Title" or "@NNN:Name Title", continues with its body lines and ends
// with a line holding "|" alone; blank lines may stand between topics. The
// name (a capital letter, then letters and digits) is the topic's name in
// the code: HEADER, when given, gets a C++ constant kHelpName = NNN for each
// named topic and the table kHelpTopicNames of them all. The name is
// nobody's text but the code's and goes into neither LMK.TXT nor LMK.IDX.
// LMK.TXT gets, for each
// topic, the lines "@NNN" and "Title" (the two lines the help viewer skips),
// the body and the "|" line, every line ended by CR LF. LMK.IDX gets one
// 6-byte record per topic in source order: the 32-bit little-endian offset
// of the topic's "@NNN" line in LMK.TXT, then the 16-bit topic number.
//
// Any fault stops the build with "SOURCE:LINE: what is wrong".
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr size_t kWidth = 69;       // columns of the help window
constexpr size_t kShownLines = 83;  // the viewer keeps 85 lines, two of them hidden
constexpr size_t kPage = 12;        // lines the viewer shows at a time
const int kRequired[] = {10,  20,  30,  33,  37,  40,  50,  60,  80,  90,  100, 105, 106, 107, 108, 109, 110, 120,
                         130, 150, 160, 170, 190, 200, 210, 220, 223, 225, 227, 230, 240, 245, 250, 255, 260};

int Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
  return 1;
}

bool Save(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool IsName(const std::string& name) {
  if (name.empty() || std::isupper(static_cast<unsigned char>(name[0])) == 0) return false;
  for (unsigned char c : name)
    if (std::isalnum(c) == 0) return false;
  return true;
}

struct NamedTopic {
  std::string name;
  int topic;
  std::string title;
};

// The header of the named topics, in source order.
std::string TopicHeader(const std::string& source, const std::vector<NamedTopic>& named) {
  std::string h = "// Made by make_help from " + source + "; edit that file, not this one.\n";
  h += "// The help topics by name: each constant is a topic of LMK.TXT and LMK.IDX.\n";
  h += "#pragma once\n\n#include <cstdint>\n\nnamespace lm {\n\n";
  for (const NamedTopic& t : named) {
    std::string title = t.title;
    for (char& c : title)
      if (c == '\\') c = '/';  // a backslash ending the comment would swallow the next line
    h += "inline constexpr int16_t kHelp" + t.name + " = " + std::to_string(t.topic) + ";  // " + title + "\n";
  }
  h += "\nstruct HelpTopicName {\n  const char* name;\n  int16_t topic;\n};\n\n";
  h += "inline constexpr HelpTopicName kHelpTopicNames[] = {\n";
  for (const NamedTopic& t : named) h += "    {\"kHelp" + t.name + "\", kHelp" + t.name + "},\n";
  h += "};\n\n}  // namespace lm\n";
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: make_help SOURCE LMK.TXT LMK.IDX [HEADER]\n");
    return 2;
  }
  const std::string src = argv[1];
  std::ifstream in(src, std::ios::binary);
  if (!in) return Fail(src, "cannot be read");
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::vector<std::string> lines;
  {
    std::string cur;
    for (char c : all) {
      if (c == '\n') {
        lines.push_back(cur);
        cur.clear();
      } else {
        cur.push_back(c);
      }
    }
    if (!cur.empty()) lines.push_back(cur);
  }

  std::string text, index;
  std::map<int, size_t> seen;           // topic -> source line
  std::map<std::string, size_t> names;  // name -> source line
  std::vector<NamedTopic> named;
  bool inTopic = false;
  int topic = 0;
  size_t topicLine = 0, bodyLines = 0;
  std::string lastBody;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const std::string where = src + ":" + std::to_string(n + 1);
    for (unsigned char c : line)
      if (c < 0x20 || c > 0x7E)
        return Fail(where, "byte " + std::to_string(c) + " is not printable ASCII (tabs and CR are not allowed)");
    if (!inTopic) {
      if (line.empty()) continue;
      if (line[0] != '@') return Fail(where, "expected a topic line \"@NNN Title\"");
      size_t i = 1;
      while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
      if (i == 1 || i > 6 || (i < line.size() && line[i] != ' ' && line[i] != ':'))
        return Fail(where, "expected a topic number after \"@\" and then a blank and the title");
      topic = std::stoi(line.substr(1, i - 1));
      const size_t numberEnd = i;
      std::string name;
      if (i < line.size() && line[i] == ':') {
        const size_t blank = line.find(' ', i);
        name = line.substr(i + 1, blank == std::string::npos ? std::string::npos : blank - i - 1);
        if (!IsName(name)) return Fail(where, "expected a name after \":\": a capital letter, then letters and digits");
        if (names.count(name))
          return Fail(where, "name " + name + " already given at line " + std::to_string(names[name]));
        names[name] = n + 1;
        i = blank == std::string::npos ? line.size() : blank;
      }
      if (topic > 32767) return Fail(where, "topic number above 32767");
      if (seen.count(topic))
        return Fail(where,
                    "topic " + std::to_string(topic) + " already defined at line " + std::to_string(seen[topic]));
      seen[topic] = n + 1;
      const std::string title = i < line.size() ? line.substr(i + 1) : "";
      if (!name.empty()) named.push_back({name, topic, title});
      const auto offset = static_cast<uint32_t>(text.size());
      for (int b = 0; b < 4; ++b) index.push_back(static_cast<char>((offset >> (8 * b)) & 0xFF));
      index.push_back(static_cast<char>(topic & 0xFF));
      index.push_back(static_cast<char>((topic >> 8) & 0xFF));
      text += line.substr(0, numberEnd) + "\r\n" + title + "\r\n";
      inTopic = true;
      topicLine = n + 1;
      bodyLines = 0;
      lastBody.clear();
      continue;
    }
    if (line == "|") {
      // The viewer pages 12 lines at a time and goes no further once the
      // closing line is at most 16 lines past the page's start (its two
      // hidden lines included), so a body of 13, 25, ... 73 lines never
      // shows its last line.
      if (bodyLines >= kPage + 1 && (bodyLines - kPage - 1) % kPage == 0 && !lastBody.empty())
        return Fail(src + ":" + std::to_string(n),
                    "topic " + std::to_string(topic) + " would never show its last line; add a line or take one away");
      text += "|\r\n";
      inTopic = false;
      continue;
    }
    if (!line.empty() && line[0] == '|')
      return Fail(where, "a body line may not start with \"|\" (it would end the topic)");
    if (line.size() > kWidth)
      return Fail(where,
                  "line of " + std::to_string(line.size()) + " columns; at most " + std::to_string(kWidth) + " fit");
    if (++bodyLines > kShownLines)
      return Fail(where, "topic " + std::to_string(topic) + " has more than " + std::to_string(kShownLines) +
                             " body lines; the rest would never be shown");
    text += line + "\r\n";
    lastBody = line;
  }
  if (inTopic)
    return Fail(src + ":" + std::to_string(topicLine), "topic " + std::to_string(topic) + " has no closing \"|\" line");
  for (int t : kRequired)
    if (!seen.count(t)) return Fail(src, "required topic " + std::to_string(t) + " is missing");

  if (!Save(argv[2], text)) return Fail(argv[2], "cannot be written");
  if (!Save(argv[3], index)) return Fail(argv[3], "cannot be written");
  const std::string sourceName = src.substr(src.rfind('/') + 1);  // npos + 1: the whole name
  if (argc == 5 && !Save(argv[4], TopicHeader(sourceName, named))) return Fail(argv[4], "cannot be written");
  return 0;
}
