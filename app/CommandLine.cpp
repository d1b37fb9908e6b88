/*
 * Turns the argument strings into an Options value in one pass from left to right. An option that
 * takes a value consumes the argument after it. The first bad argument ends the pass with nullopt
 * and a message in error, which main prints above the usage text. A repeated option overwrites its
 * earlier value.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {
// The whole string has to be the number: "12x" stops from_chars at the x, so p falls short of the
// end and the result is false. An empty string, a leading space or a value too large for T fails
// too, as does "-1" for an unsigned T.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string Usage() {
  return "usage: skorvat [--headless] [--frames N] [--seed S] [--data-dir DIR] [--size WxH] [--lang xx_YY]\n"
         "               [--screenshot FILE] [--autoplay] [--settings FILE] [--sim FILE]";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value so that the loop does not read it as an option. The next argument is
    // taken whatever it looks like: "--lang --headless" sets lang to "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames wants a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seed") {
      uint32_t s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s)) {
        error = "--seed wants a whole number 0..4294967295, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
      o.screenshotRequested = true;
    } else if (a == "--settings") {
      if (!value(o.settings)) return std::nullopt;
    } else if (a == "--sim") {
      if (!value(o.sim)) return std::nullopt;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      int w = 0, h = 0;
      // The npos test comes first because x + 1 would wrap to 0. "540x960x2" splits at the first
      // x, and "960x2" is then refused as a number.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 8192 || h > 8192) {
        error = "--size wants WxH (16..8192), not '" + v + "'";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
