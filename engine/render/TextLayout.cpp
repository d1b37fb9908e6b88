/*
 * Turns a UTF-8 string into positioned quads in stages. The text is decoded and parsed into a flat
 * list of items, libunibreak marks where a line may end after each item, the items are gathered
 * into lines, and the lines are placed in the rect. Lines hold indices into the item list, and the
 * break array runs parallel to it, so several widths can be tried without parsing again. A new
 * font size needs the whole sequence again, because advances depend on it; best fit does this for
 * each size it tries.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include <linebreak.h>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct Codepoint {
  uint32_t cp;
  int offset;
};

// Next moves i past the code point it reads, so at keeps where that code point began. For "aé!"
// the offsets are 0, 1 and 3: byte positions, which ParseTag uses to cut the original string.
std::vector<Codepoint> DecodeUtf8(const std::string& s) {
  std::vector<Codepoint> out;
  out.reserve(s.size());
  size_t i = 0, at = 0;
  uint32_t cp = 0;
  while (Utf8::Next(s, i, cp)) {
    out.push_back({cp, static_cast<int>(at)});
    at = i;
  }
  return out;
}

std::string AsciiLower(const std::string& s) {
  std::string out = s;
  // tolower is undefined for negative values, which a plain char can hold for UTF-8 bytes, hence
  // the unsigned cast.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips one pair of matching quotes. The size check keeps a lone quote from counting as both the
// opening and the closing one.
std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> ParseNumber(const std::string& v) {
  float f = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), f);
  // from_chars accepts "inf" and "nan", which would spoil every width summed from them.
  if (r.ec != std::errc() || !std::isfinite(f)) return std::nullopt;
  return f;
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// One unit of layout: a character, a quad tag or a line break. src is the byte offset in the
// source text, and color is empty outside any colour tag.
struct Item {
  enum Kind { Char, Quad, Newline } kind = Char;
  uint32_t cp = 0;
  std::optional<Color> color;
  float quadWidth = 0, quadHeight = 0;
  float advance = 0;
  int src = 0;
};

// Reads the tag between '<' at cps[i] and the next '>'; on success appends
// what it means and returns the index after '>'.
std::optional<size_t> ParseTag(const std::vector<Codepoint>& cps, size_t i, const std::string& text,
                               std::vector<Color>& colors, std::vector<Item>& items, int fontSize) {
  // The scan gives up at a second '<' or a newline. In "a < b <color=red>" the first '<' therefore
  // stays plain text and the second still opens a tag.
  size_t close = i + 1;
  while (close < cps.size() && cps[close].cp != '>' && cps[close].cp != '<' && cps[close].cp != '\n') ++close;
  if (close >= cps.size() || cps[close].cp != '>') return std::nullopt;
  // Offsets are bytes and '<' is one byte, so this takes exactly what lies between the brackets.
  std::string body = text.substr(static_cast<size_t>(cps[i].offset) + 1,
                                 static_cast<size_t>(cps[close].offset - cps[i].offset - 1));
  std::string lower = AsciiLower(body);
  if (lower.rfind("color=", 0) == 0) {
    auto c = ParseRichTextColor(Unquote(body.substr(6)));
    // A colour that can't be read makes the tag fail, and Parse then shows it as ordinary text.
    if (!c) return std::nullopt;
    colors.push_back(*c);
    return close + 1;
  }
  if (lower == "/color") {
    // A closing tag with no open colour is still consumed and shows nothing.
    if (!colors.empty()) colors.pop_back();
    return close + 1;
  }
  // The test of the fifth character accepts "quad", "quad size=20" and "quad/" but not "quadrant".
  if (lower.rfind("quad", 0) == 0 && (lower.size() == 4 || lower[4] == ' ' || lower[4] == '/')) {
    Item q;
    q.kind = Item::Quad;
    q.src = cps[i].offset;
    // width is a factor of size, not a length: size=20 width=1.5 gives a quad 20 high and 30 wide.
    // Without attributes it is a square of the font size.
    float size = static_cast<float>(fontSize), width = 1;
    std::string attrs = body.substr(4);
    // With the slash left on, the last value in width="2"/ would not end in its quote, so Unquote
    // would leave it alone and the number would fail to parse.
    if (!attrs.empty() && attrs.back() == '/') attrs.pop_back();
    size_t p = 0;
    while (p < attrs.size()) {
      while (p < attrs.size() && attrs[p] == ' ') ++p;
      size_t end = p;
      while (end < attrs.size() && attrs[end] != ' ') ++end;
      std::string pair = attrs.substr(p, end - p);
      p = end;
      auto eq = pair.find('=');
      // Also skips the empty token that trailing blanks leave; p has already moved on, so the loop
      // still ends.
      if (eq == std::string::npos) continue;
      std::string key = AsciiLower(pair.substr(0, eq));
      auto value = ParseNumber(Unquote(pair.substr(eq + 1)));
      if (key == "size" && value && *value >= 0) size = *value;
      if (key == "width" && value && *value >= 0) width = *value;
    }
    q.quadHeight = size;
    q.quadWidth = size * width;
    q.advance = q.quadWidth;
    items.push_back(q);
    return close + 1;
  }
  return std::nullopt;
}

// Needs a non-null font, which LayoutAtSize checks first. Open colours form a stack, so a
// character takes the innermost one and a closing tag brings back the one around it.
std::vector<Item> Parse(const std::string& text, const TextLayoutSettings& s) {
  auto cps = DecodeUtf8(text);
  std::vector<Item> items;
  std::vector<Color> colors;
  size_t i = 0;
  while (i < cps.size()) {
    uint32_t cp = cps[i].cp;
    if (s.richText && cp == '<') {
      if (auto next = ParseTag(cps, i, text, colors, items, s.fontSize)) {
        i = *next;
        continue;
      }
    }
    Item it;
    it.src = cps[i].offset;
    ++i;
    // Dropped so that "\r\n" makes one line break and no glyph.
    if (cp == '\r') continue;
    if (cp == '\n') {
      it.kind = Item::Newline;
      items.push_back(it);
      continue;
    }
    it.cp = cp;
    if (!colors.empty()) it.color = colors.back();
    it.advance = s.font->GetGlyph(cp, s.fontSize).advance;
    items.push_back(it);
  }
  return items;
}

using Line = std::vector<int>;  // item indices

// Only the trailing run of blanks is left out: advances 10, 10 and 5 for "ab " give 20. Leading
// and inner blanks count, and a line of blanks alone measures 0.
float LineWidth(const std::vector<Item>& items, const Line& line) {
  // Blanks at the end of a line take no room.
  size_t n = line.size();
  while (n > 0 && items[line[n - 1]].kind == Item::Char && IsSpace(items[line[n - 1]].cp)) --n;
  float w = 0;
  for (size_t k = 0; k < n; ++k) w += items[line[k]].advance;
  return w;
}

// Small kana and the prolonged sound mark (line-breaking class CJ), which
// the rules' default treats as non-starters: no line begins with them.
bool IsConditionalJapaneseStarter(uint32_t cp) {
  switch (cp) {
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7:
    case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
    case 0x30FC: case 0xFF70:
      return true;
    default:
      return (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF67 && cp <= 0xFF6F);
  }
}

bool IsHiragana(uint32_t cp) { return cp >= 0x3041 && cp <= 0x309F; }
bool IsKatakana(uint32_t cp) { return (cp >= 0x30A0 && cp <= 0x30FF) || (cp >= 0xFF66 && cp <= 0xFF9F); }
// 0x3005 is the iteration mark 々, counted as kanji so that 人々 stays whole.
bool IsKanji(uint32_t cp) { return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || cp == 0x3005; }

// Japanese phrases stay together: no break inside a run of kana or of
// kanji, nor between a word and the kana that end it (新しい, 数字を,
// ブロックに). In text without kana (Chinese) kanji still break anywhere.
bool KeepsJapanesePhrase(uint32_t before, uint32_t after, bool japanese) {
  // The binding is one-way. In 新しい車 the kana hold on to 新, but a break before 車 remains possible
  // because い is not kanji.
  if (IsHiragana(after)) return IsHiragana(before) || IsKatakana(before) || IsKanji(before);
  if (IsKanji(after)) return japanese && IsKanji(before);
  return IsKatakana(before) && IsKatakana(after);
}

// Where a line may end after each item, by the Unicode line-breaking rules
// (UAX #14): words stay whole, CJK text breaks between characters except
// where the rules forbid it (before 。、」ー and small kana, inside numbers).
std::vector<char> BreakOpportunities(const std::vector<Item>& items) {
  // The library's tables must be set up before the first call; a function-local static does this
  // once, even when threads arrive together.
  static const bool ready = [] {
    init_linebreak();
    return true;
  }();
  (void)ready;
  std::vector<utf32_t> cps;
  cps.reserve(items.size());
  for (const Item& it : items)
    cps.push_back(it.kind == Item::Newline ? U'\n' : it.kind == Item::Quad ? U'\uFFFC' : it.cp);
  // Entry i describes the position after item i. A quad is passed as one object replacement
  // character, so the code points and the items keep the same indices.
  std::vector<char> brks(items.size(), LINEBREAK_NOBREAK);
  if (!cps.empty()) set_linebreaks_utf32(cps.data(), cps.size(), nullptr, brks.data());
  // Judged over the whole text: a single kana anywhere makes runs of kanji hold together
  // throughout.
  const bool japanese = std::any_of(cps.begin(), cps.end(), [](utf32_t c) { return IsHiragana(c) || IsKatakana(c); });
  // Only optional breaks are withdrawn; the mandatory ones after newlines stay. The last item has
  // no follower to test.
  for (size_t i = 0; i + 1 < cps.size(); ++i)
    if (brks[i] == LINEBREAK_ALLOWBREAK &&
        (IsConditionalJapaneseStarter(cps[i + 1]) || KeepsJapanesePhrase(cps[i], cps[i + 1], japanese)))
      brks[i] = LINEBREAK_NOBREAK;
  return brks;
}

struct Broken {
  std::vector<Line> lines;
  bool splitWord = false;  // a piece wider than the line was broken inside
};

// Returns at least one line, and a final newline adds an empty one, so "a\n" gives two. Newline
// items end a line but are not stored in it. A width of zero or less turns wrapping off.
Broken BreakLines(const std::vector<Item>& items, const std::vector<char>& brks, bool wrapOn, float width) {
  Broken out;
  std::vector<Line>& lines = out.lines;
  lines.emplace_back();
  const bool wrap = wrapOn && width > 0;
  // The small allowance keeps rounding in the summed advances from wrapping text that exactly
  // fills the width.
  const float limit = width + 0.01f;
  float pen = 0;
  // Stops a piece that is too wide from leaving an empty line before it, and lets even a very
  // narrow rect take one item per line.
  bool hasContent = false;
  auto newLine = [&] {
    lines.emplace_back();
    pen = 0;
    hasContent = false;
  };
  size_t i = 0;
  while (i < items.size()) {
    // The next unbreakable piece: up to and including the item after which
    // a line may end. Its trailing blanks take no room at a line's end.
    size_t end = i;
    while (end + 1 < items.size() && brks[end] != LINEBREAK_ALLOWBREAK && brks[end] != LINEBREAK_MUSTBREAK) ++end;
    ++end;
    // With 60 already used of 100, a word 40 wide and its 5-wide blank still fit, since only the
    // 40 is tested. The pen then stands at 105 and the next visible piece wraps.
    size_t visibleEnd = end;
    while (visibleEnd > i && (items[visibleEnd - 1].kind == Item::Newline ||
                              (items[visibleEnd - 1].kind == Item::Char && IsSpace(items[visibleEnd - 1].cp))))
      --visibleEnd;
    float w = 0;
    for (size_t k = i; k < visibleEnd; ++k) w += items[k].advance;
    if (wrap && hasContent && pen + w > limit) newLine();
    for (size_t k = i; k < end; ++k) {
      if (items[k].kind == Item::Newline) {
        newLine();
        continue;
      }
      // A piece wider than the whole line breaks between its characters.
      if (wrap && hasContent && k < visibleEnd && w > limit && pen + items[k].advance > limit) {
        // Three characters 40 wide in a width of 100 leave two on this line and send the third to
        // the next.
        newLine();
        out.splitWord = true;
      }
      lines.back().push_back(static_cast<int>(k));
      pen += items[k].advance;
      hasContent = true;
    }
    i = end;
  }
  return out;
}
}  // namespace

std::optional<Color> ParseRichTextColor(const std::string& value) {
  static const std::pair<const char*, uint32_t> kNamed[] = {
      {"aqua", 0x00ffff},  {"black", 0x000000},   {"blue", 0x0000ff},  {"brown", 0xa52a2a}, {"cyan", 0x00ffff},
      {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000}, {"grey", 0x808080}, {"gray", 0x808080},
      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},  {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
      {"olive", 0x808000}, {"orange", 0xffa500},  {"purple", 0x800080}, {"red", 0xff0000},  {"silver", 0xc0c0c0},
      {"teal", 0x008080},  {"white", 0xffffff},   {"yellow", 0xffff00}};
  if (!value.empty() && value[0] == '#') {
    std::string hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t v = 0;
    auto r = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    // from_chars stops at the first non-hex character, so the end pointer must be checked to
    // refuse "#12GG34".
    if (r.ec != std::errc() || r.ptr != hex.data() + hex.size()) return std::nullopt;
    // Six digits get an opaque alpha, #FF8000 becoming 0xFF8000FF, so both forms unpack the same
    // way.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    return Color::FromBytes(static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
                            static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
  }
  std::string lower = AsciiLower(value);
  for (auto& [name, rgb] : kNamed)
    if (lower == name)
      return Color::FromBytes(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                              static_cast<int>(rgb & 0xFF));
  return std::nullopt;
}

namespace {
TextLayoutResult LayoutAtSize(const std::string& utf8, const TextLayoutSettings& s) {
  TextLayoutResult out;
  out.fontSize = s.fontSize;
  if (!s.font || s.fontSize <= 0 || utf8.empty()) return out;
  auto items = Parse(utf8, s);
  const std::vector<char> brks = BreakOpportunities(items);
  Broken broken = BreakLines(items, brks, s.wrap, s.rect.width);
  // Centred text that wraps is balanced: the narrowest width that keeps the
  // number of lines, so no last word or two stands alone on its line.
  if (s.wrap && static_cast<int>(s.alignment) % 3 == 1 && broken.lines.size() > 1 && !broken.splitWord) {
    // Halving search: hi is a width known to keep the line count without splitting a word, while
    // lo is zero or a width that failed. From 300 it tries 150, then 225 if 150 failed, until the
    // gap is at most a pixel or the steps run out.
    float lo = 0, hi = s.rect.width;
    for (int step = 0; step < 12 && hi - lo > 1; ++step) {
      const float mid = (lo + hi) / 2;
      Broken trial = BreakLines(items, brks, true, mid);
      if (trial.lines.size() == broken.lines.size() && !trial.splitWord)
        hi = mid;
      else
        lo = mid;
    }
    // The last trial may have been a failing one, so the lines are broken again at hi. Placement
    // below still centres them in the full rect.
    broken = BreakLines(items, brks, true, hi);
  }
  const std::vector<Line>& lines = broken.lines;
  out.splitWord = broken.splitWord;
  out.totalLines = static_cast<int>(lines.size());
  Font::Metrics m = s.font->GetMetrics(s.fontSize);
  const float fontHeight = m.ascent - m.descent;
  // Negative spacing is clamped to 0, which puts all lines on one baseline; the test below then
  // skips the division by pitch.
  const float pitch = std::max(0.0f, m.lineHeight * s.lineSpacing);
  size_t shown = lines.size();
  if (s.truncate && pitch > 0 && s.rect.height > 0) {
    // The first line needs fontHeight and each further one a pitch. Height 50, fontHeight 16 and
    // pitch 20 give floor(1.7) + 1 = 2 lines.
    size_t fit = s.rect.height + 0.01f >= fontHeight
                     ? static_cast<size_t>(std::floor((s.rect.height - fontHeight) / pitch + 0.001f)) + 1
                     : 1;
    shown = std::min(shown, std::max<size_t>(1, fit));
  }
  out.lineCount = static_cast<int>(shown);
  out.height = shown > 0 ? static_cast<float>(shown - 1) * pitch + fontHeight : 0;

  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so vertical is 1
  // and horizontal is 2.
  int vertical = static_cast<int>(s.alignment) / 3, horizontal = static_cast<int>(s.alignment) % 3;
  const Rect& r = s.rect;
  // The upper edge of the text block. With y up, r.y is the rect's bottom, so lower alignment adds
  // the block's height to it.
  float top = vertical == 0 ? r.yMax() : vertical == 1 ? r.center().y + out.height * 0.5f : r.y + out.height;
  for (size_t li = 0; li < shown; ++li) {
    const Line& line = lines[li];
    float lw = LineWidth(items, line);
    out.width = std::max(out.width, lw);
    float x = horizontal == 0 ? r.x : horizontal == 1 ? r.x + (r.width - lw) * 0.5f : r.xMax() - lw;
    float baseline = top - m.ascent - static_cast<float>(li) * pitch;
    float pen = 0;
    for (int idx : line) {
      const Item& it = items[idx];
      if (it.kind == Item::Quad) {
        LaidQuad q;
        q.topLeft = {x + pen, baseline + it.quadHeight};
        q.bottomRight = {x + pen + it.quadWidth, baseline};
        q.placeholder = true;
        q.sourceIndex = it.src;
        out.quads.push_back(q);
      } else {
        const Font::Glyph& g = s.font->GetGlyph(it.cp, s.fontSize);
        // A glyph without a texture yields no quad, yet the pen still moves by its advance.
        if (g.texture) {
          LaidQuad q;
          q.topLeft = {x + pen + g.box.x, baseline + g.box.yMax()};
          q.bottomRight = {x + pen + g.box.xMax(), baseline + g.box.y};
          q.uv = g.uv;
          q.texture = g.texture;
          q.tagColor = it.color;
          q.sourceIndex = it.src;
          out.quads.push_back(std::move(q));
        }
      }
      pen += it.advance;
    }
  }
  // Covers the truncated lines too, unlike width, so Fits judges the whole text.
  for (const Line& line : lines) out.naturalWidth = std::max(out.naturalWidth, LineWidth(items, line));
  return out;
}

// Every line shown, none wider than the rect, no word broken inside.
bool Fits(const TextLayoutResult& r, const TextLayoutSettings& s) {
  if (r.splitWord || r.lineCount < r.totalLines) return false;
  const float slack = 0.5f;
  return r.naturalWidth <= s.rect.width + slack && r.height <= s.rect.height + slack;
}
}  // namespace

// Tries the requested size first, so text that fits costs one layout. A rect without area skips
// best fit.
TextLayoutResult LayoutText(const std::string& utf8, const TextLayoutSettings& s) {
  TextLayoutResult full = LayoutAtSize(utf8, s);
  if (!s.bestFit || s.fontSize <= 1 || s.rect.width <= 0 || s.rect.height <= 0 || Fits(full, s)) return full;
  // The largest size from minFontSize up to fontSize at which it fits;
  // minFontSize when none does.
  TextLayoutSettings t = s;
  // fontSize itself has just failed, so the search ends one below it.
  int lo = std::clamp(s.minFontSize, 1, s.fontSize), hi = s.fontSize - 1;
  t.fontSize = lo;
  TextLayoutResult best = LayoutAtSize(utf8, t);
  if (!Fits(best, t)) return best;
  // lo is a size that fits and best is its layout. The search takes it that if one size fits,
  // smaller ones do too.
  while (lo < hi) {
    // Rounds up so that the range shrinks: with lo 10 and hi 11 it tries 11, where rounding down
    // would try 10 for ever.
    t.fontSize = (lo + hi + 1) / 2;
    TextLayoutResult r = LayoutAtSize(utf8, t);
    if (Fits(r, t)) {
      lo = t.fontSize;
      best = std::move(r);
    } else {
      hi = t.fontSize - 1;
    }
  }
  return best;
}

}  // namespace engine
