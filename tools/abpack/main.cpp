// abpack --assets DIR --out DIR --settings FILE --fonts DIR --texts DIR
#include <iostream>
#include <string>

#include "tools/abpack/Packer.h"

// Exits with 2 for a bad command line; otherwise Pack's 0 or 1 is the exit code.
int main(int argc, char** argv) {
  abpack::Options opt;
  // Reads flags in pairs, and a repeated flag keeps its last value. A final flag without a value
  // is not read, so the check below reports it if that option is still empty.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--assets")
      opt.assets = value;
    else if (flag == "--out")
      opt.out = value;
    else if (flag == "--settings")
      opt.settings = value;
    else if (flag == "--fonts")
      opt.fonts = value;
    else if (flag == "--texts")
      opt.texts = value;
    else {
      std::cerr << "abpack: unknown option " << flag << "\n";
      return 2;
    }
  }
  if (opt.assets.empty() || opt.out.empty() || opt.settings.empty() || opt.fonts.empty() || opt.texts.empty()) {
    std::cerr << "usage: abpack --assets DIR --out DIR --settings FILE --fonts DIR --texts DIR\n";
    return 2;
  }
  return abpack::Pack(opt);
}
