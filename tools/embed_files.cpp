// embed_files OUT.cpp NAME=PATH...: writes a C++ source that holds the bytes
// of each file as an array, for the table of shipped files (shipped_season.h).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Turns each NAME=PATH argument into a byte array and a table row, and writes OUT.cpp only after
// all the inputs have been read, so a bad input leaves an existing output as it was. The arrays go
// straight into the output text; the rows gather separately because the table must come after the
// arrays it refers to. Faults in the arguments return 2, faults with files 1.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: embed_files OUT.cpp NAME=PATH...\n");
    return 2;
  }
  std::string out =
      "// Made by tools/embed_files at build time: the files of the shipped season.\n"
      "#include \"database/shipped_season.h\"\n\nnamespace lm {\nnamespace {\n";
  std::string table;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // The first "=" splits the argument: "a=b=c" gives the name "a" and the path "b=c".
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::fprintf(stderr, "embed_files: expected NAME=PATH, got %s\n", arg.c_str());
      return 2;
    }
    const std::string name = arg.substr(0, eq), path = arg.substr(eq + 1);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "embed_files: cannot read %s\n", path.c_str());
      return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // C++ has no arrays of size zero, so an empty file cannot be embedded.
    if (bytes.empty()) {
      std::fprintf(stderr, "embed_files: %s is empty\n", path.c_str());
      return 1;
    }
    const std::string var = "kFile" + std::to_string(i - 2);
    out += "const uint8_t " + var + "[] = {";
    for (size_t b = 0; b < bytes.size(); ++b) {
      if (b % 24 == 0) out += "\n   ";
      out += " " + std::to_string(bytes[b]) + ",";
    }
    out += "\n};\n";
    table += "    {\"" + name + "\", " + var + ", sizeof " + var + "},\n";
  }
  out += "}  // namespace\n\nconst ShippedFile kShippedFiles[] = {\n" + table + "};\n";
  out += "const size_t kShippedFileCount = " + std::to_string(argc - 2) + ";\n\n}  // namespace lm\n";
  std::ofstream f(argv[1], std::ios::binary | std::ios::trunc);
  f << out;
  // Closing flushes the stream, so the test below also catches a write that fails late.
  f.close();
  if (!f) {
    std::fprintf(stderr, "embed_files: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
