/*
 * Checks how a label turns text into quads and how the font behind it finds and stores glyphs.
 * Most tests set up one label through a shared fixture, change its text, box or options, and read
 * the result of BuildGeometry. Quads come in text order with four vertices each, so the tests find
 * a glyph by its index and compare it with others or with the font's own metrics. Where drawing
 * matters, PopulateMeshes is called as well, because it leaves out placeholders and adds outline
 * copies that the geometry lacks. The font tests at the end use no label and query glyphs and
 * atlas pages directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "tests/support/World.h"

namespace {
using namespace engine;

// Gives each test a fresh label at size 40 in a 1000x400 box, wide enough that short texts stay on
// one line until a test narrows it.
class TextTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on with obj and
    // text still null.
    ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans is needed for the text tests";
    obj = Object::Create("Label");
    obj->transform().SetSizeDelta({1000, 400});
    text = obj->AddComponent<Text>();
    text->SetFontSize(40);
  }
  // The text stays set afterwards, so later calls on the label, such as PopulateMeshes, see the
  // same string. Box and options stay as the test left them.
  TextGeometry Geometry(const std::string& s) {
    text->SetText(s);
    return text->BuildGeometry();
  }
  // Vertex 0 of a quad is its top-left corner, so quad 6 starts at vertex 24.
  static Vec2 TopLeft(const TextGeometry& g, int quad) { return g.vertices[quad * 4].position; }
  Object* obj = nullptr;
  Text* text = nullptr;
};

TEST_F(TextTest, FourVerticesPerVisibleGlyphInTextOrderAndNoneForBlanksBreaksOrTags) {
  struct Case {
    const char* text;
    int quads;
  };
  // Blanks, line breaks and valid colour tags give no quads, while a tag that is not understood is
  // drawn as plain text: the 12 characters of the bad colour tag plus the x make 13, and the b
  // tags make 3 + 1 + 4 = 8.
  for (Case c : {Case{"Hi there  you", 10}, Case{"ab\ncd", 4}, Case{"  ", 0}, Case{"", 0},
                 Case{"<color=#FF0000>ab</color> c<color=red>d</color>", 4}, Case{"<color=nope>x", 13},
                 Case{"<b>x</b>", 8}}) {
    TextGeometry g = Geometry(c.text);
    EXPECT_EQ(g.quadCount(), c.quads) << c.text;
    EXPECT_EQ(g.vertices.size(), static_cast<size_t>(c.quads) * 4) << c.text;
  }
  TextGeometry g = Geometry("Hi there");
  for (int q = 0; q < g.quadCount(); ++q) {
    const UIVertex* v = &g.vertices[q * 4];
    EXPECT_LT(v[0].position.x, v[1].position.x);  // top-left, top-right,
    EXPECT_GT(v[1].position.y, v[2].position.y);  // bottom-right,
    EXPECT_EQ(v[3].position.x, v[0].position.x);  // bottom-left
    // Holds only because this text fits on one line; a wrap would send x back to the left edge.
    if (q > 0) {
      EXPECT_GT(v[0].position.x, g.vertices[(q - 1) * 4].position.x);
    }
  }
}

TEST_F(TextTest, WrapsAtWordsToTheRectWidthAndBreaksOverlongWords) {
  text->SetText("aaa aaa");
  float twoWords = text->preferredWidth();
  // Exactly two words fit, with one unit to spare for rounding, so the third has to wrap.
  obj->transform().SetSizeDelta({twoWords + 1, 400});
  TextGeometry g = Geometry("aaa aaa aaa");
  ASSERT_EQ(g.quadCount(), 9);
  float lineHeight = Font::Default()->GetMetrics(40).lineHeight;
  // Blanks have no quads, so the words start at quads 0, 3 and 6.
  EXPECT_NEAR(TopLeft(g, 6).y, TopLeft(g, 0).y - lineHeight, 0.01f);  // the third word on the second line
  EXPECT_NEAR(TopLeft(g, 6).x, TopLeft(g, 0).x, 0.01f);               // at the left edge
  EXPECT_NEAR(TopLeft(g, 3).y, TopLeft(g, 0).y, 0.01f);

  // A word longer than the line breaks between its characters.
  obj->transform().SetSizeDelta({60, 400});
  g = Geometry("WWWW");
  ASSERT_EQ(g.quadCount(), 4);
  EXPECT_LT(TopLeft(g, 3).y, TopLeft(g, 0).y);

  // Overflow keeps one line.
  text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  g = Geometry("aaa aaa aaa");
  // Quad 8 is the last letter; level with the first, it shows that nothing wrapped although the
  // box is still 60 wide.
  EXPECT_NEAR(TopLeft(g, 8).y, TopLeft(g, 0).y, 0.01f);

  // Scripts without blanks break between characters.
  text->SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
  // Room for two full-width characters at size 40 but not for three, so the break falls between
  // quads 1 and 2.
  obj->transform().SetSizeDelta({90, 400});
  g = Geometry("中文中文");
  ASSERT_EQ(g.quadCount(), 4);
  EXPECT_LT(TopLeft(g, 2).y, TopLeft(g, 1).y);
}

// The lines of a top-aligned label as text: each glyph goes to the line
// band its centre lies in.
std::vector<std::string> LinesOf(const Text& t) {
  // The label must be top-aligned, since bands are counted down from the top of its rect, and
  // every quad must come from the text, since its source index is used to cut out the character.
  TextGeometry g = t.BuildGeometry();
  const float pitch = Font::Default()->GetMetrics(t.fontSize()).lineHeight * t.lineSpacing();
  const float top = t.transform().rect().yMax();
  std::vector<std::string> lines;
  const std::string& s = t.text();
  for (int q = 0; q < g.quadCount(); ++q) {
    float centre = (g.vertices[q * 4].position.y + g.vertices[q * 4 + 2].position.y) / 2;
    auto line = static_cast<size_t>((top - centre) / pitch);
    // The source index is a byte offset into UTF-8. The loop takes in the continuation bytes,
    // those of the form 10xxxxxx, so a kana is copied as its whole three bytes.
    size_t at = static_cast<size_t>(g.quads[q].sourceIndex), len = 1;
    while (at + len < s.size() && (static_cast<unsigned char>(s[at + len]) & 0xC0) == 0x80) ++len;
    // A line without visible glyphs stays in the result as an empty string, which keeps later
    // lines at their own index.
    if (lines.size() <= line) lines.resize(line + 1);
    lines[line] += s.substr(at, len);
  }
  return lines;
}

TEST_F(TextTest, LinesBreakWhereTheUnicodeLineBreakingRulesAllow) {
  // Widths are given in measured advances, so each case says how many characters fit; the extra 1
  // absorbs rounding.
  const float kana = Font::Default()->GetGlyph(0x3042, 40).advance;  // full width
  const float digit = Font::Default()->GetGlyph('2', 40).advance;
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // In the first case three characters fit, but the full stop may not start a line, so 三 moves
  // down with it and the second line becomes 三。四. Expected lines hold no blanks, as blanks have no
  // quads.
  const Case cases[] = {
      // Closing punctuation and the long-vowel mark never start a line.
      {"一二三。四五", 3 * kana + 1, {"一二", "三。四", "五"}},
      {"イ二ー三", 2 * kana + 1, {"イ", "二ー", "三"}},
      // Kana stay with the word they end, and kana words stay whole.
      {"列を新しい", 3 * kana + 1, {"列を", "新しい"}},
      {"列ブロックに", 5 * kana + 1, {"列", "ブロックに"}},
      {"数字を重ねる", 4 * kana + 1, {"数字を", "重ねる"}},
      {"列と数字", 3 * kana + 1, {"列と", "数字"}},
      // Chinese breaks between any two characters.
      {"数字数字", 3 * kana + 1, {"数字数", "字"}},
      // A number stays whole.
      {"あ20が", kana + digit + 1, {"あ", "20", "が"}},
      // Words break at blanks and after hyphens, never inside.
      {"top-left side", 5 * digit, {"top-", "left", "side"}},
  };
  for (const Case& c : cases) {
    obj->transform().SetSizeDelta({c.width, 400});
    text->SetText(c.text);
    EXPECT_EQ(LinesOf(*text), c.lines) << c.text;
  }
  // Centred lines are balanced: no word or two left alone on the last line.
  obj->transform().SetSizeDelta({17 * kana + 1, 400});
  text->SetText("同じ数字のブロックに重ねると合体します");
  // The line holds 17 characters and the text has 19. Left-aligned, the first line takes all the
  // words it can, 14 characters, and leaves 5.
  EXPECT_EQ(LinesOf(*text), (std::vector<std::string>{"同じ数字のブロックに重ねると", "合体します"}));
  text->SetAlignment(TextAnchor::UpperCenter);
  // Centred, the same text splits 10 and 9. The number of lines does not change, only where the
  // break falls.
  EXPECT_EQ(LinesOf(*text), (std::vector<std::string>{"同じ数字のブロックに", "重ねると合体します"}));
}

TEST_F(TextTest, BestFitShrinksToTheBoxAndFixedSizesStay) {
  const std::string ru = "Нажмите для продолжения";
  text->SetText(ru);
  text->SetFontSize(54);
  // With wrapping off, a smaller size is the only way to make the text fit the width.
  text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  obj->transform().SetSizeDelta({560, 120});
  // Tests every vertex against the rect with half a unit of tolerance. The quad count is checked
  // too, because a label that drew nothing would otherwise pass.
  auto inside = [&] {
    TextGeometry g = text->BuildGeometry();
    Rect r = obj->transform().rect();
    for (const UIVertex& v : g.vertices)
      if (v.position.x < r.x - 0.5f || v.position.x > r.xMax() + 0.5f || v.position.y < r.y - 0.5f ||
          v.position.y > r.yMax() + 0.5f)
        return false;
    return g.quadCount() > 0;
  };
  EXPECT_FALSE(inside());  // a fixed size runs past its box
  EXPECT_EQ(text->shownFontSize(), 54);

  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(20);
  EXPECT_TRUE(inside());
  const int shrunk = text->shownFontSize();
  EXPECT_LT(shrunk, 54);
  EXPECT_GT(shrunk, 30);  // the largest size that fits, not the minimum
  // Text that fits 560 at the shrunk size needs about 560 * 54 / shrunk at full size; if shrunk
  // were 45, that is 672. The extra 60 covers advances that do not scale evenly.
  obj->transform().SetSizeDelta({560 * 54.0f / static_cast<float>(shrunk) + 60, 120});
  EXPECT_EQ(text->shownFontSize(), 54);  // a box wide enough keeps the full size

  // Wrapping comes first: two lines fit a tall box at the full size.
  text->SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
  obj->transform().SetSizeDelta({560, 160});
  EXPECT_EQ(text->shownFontSize(), 54);
  EXPECT_EQ(LinesOf(*text).size(), 2u);
  EXPECT_TRUE(inside());
  // A box nothing fits takes the minimum size.
  obj->transform().SetSizeDelta({30, 10});
  EXPECT_EQ(text->shownFontSize(), 20);
}

TEST_F(TextTest, ColorTagsRecolourTheirSpanAndMultiplyTheLabelsAlpha) {
  text->SetColor({1, 1, 1, 0.5f});
  // The five spans cover a hex colour, the label's own colour after a closing tag, a named colour,
  // a hex colour with alpha, and a quoted value whose tag is never closed.
  TextGeometry g = Geometry("<color=#FF0000>a</color>b<color=blue>c</color><color=#00FF0080>d</color><color=\"#123456\">e");
  ASSERT_EQ(g.quadCount(), 5);
  auto color = [&](int q) { return g.vertices[q * 4].color; };
  EXPECT_EQ(color(0), Color({1, 0, 0, 0.5f}));
  EXPECT_EQ(color(1), Color({1, 1, 1, 0.5f}));
  EXPECT_EQ(color(2), Color({0, 0, 1, 0.5f}));
  // The tag's alpha and the label's are multiplied: 0x80 is 128, and 128 / 255 * 0.5 is about
  // 0.25.
  EXPECT_NEAR(color(3).a, 128 / 255.0f * 0.5f, 1e-6);
  EXPECT_NEAR(color(4).b, 0x56 / 255.0f, 1e-6);

  text->SetSupportRichText(false);
  // With rich text off the tags are drawn as text: 11 + 1 + 8 = 20 characters.
  EXPECT_EQ(Geometry("<color=red>a</color>").quadCount(), 20);
}

TEST_F(TextTest, QuadTagTakesSpaceAndDrawsNothing) {
  TextGeometry plain = Geometry("ab");
  TextGeometry g = Geometry("a<quad name=coin size=40 width=2 />b");
  // The tag has a quad of its own, marked as a placeholder, so code that walks the geometry can
  // find the reserved space.
  ASSERT_EQ(g.quadCount(), 3);
  EXPECT_TRUE(g.quads[1].placeholder);
  Vec2 tl = g.vertices[4].position, br = g.vertices[6].position;
  // The width attribute is a factor on the size: 2 * 40 = 80 wide, while the height is the size
  // itself.
  EXPECT_FLOAT_EQ(br.x - tl.x, 80);
  EXPECT_FLOAT_EQ(tl.y - br.y, 40);
  EXPECT_NEAR(TopLeft(g, 2).x - TopLeft(plain, 1).x, 80, 0.01f);

  std::vector<Mesh> meshes;
  text->PopulateMeshes(meshes);
  size_t vertices = 0;
  for (auto& m : meshes) vertices += m.vertices.size();
  // Only a and b reach the meshes, 2 * 4 vertices; the placeholder is left out.
  EXPECT_EQ(vertices, 8u);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
  obj->transform().SetSizeDelta({400, 200});
  text->SetText("W");
  float w = text->preferredWidth(), h = text->preferredHeight();
  struct Case {
    TextAnchor anchor;
    float left, top;  // of the text block in the rect (-200..200, -100..100)
  };
  for (Case c : {Case{TextAnchor::UpperLeft, -200, 100}, Case{TextAnchor::MiddleCenter, -w / 2, h / 2},
                 Case{TextAnchor::LowerRight, 200 - w, -100 + h}, Case{TextAnchor::UpperCenter, -w / 2, 100}}) {
    text->SetAlignment(c.anchor);
    TextGeometry g = text->BuildGeometry();
    ASSERT_EQ(g.quadCount(), 1);
    // W fills its advance almost exactly and reaches from the baseline to the cap height.
    EXPECT_NEAR(TopLeft(g, 0).x, c.left, 3) << static_cast<int>(c.anchor);
    // The block's top is the top of the line, not of the letter, so W starts somewhat below it but
    // still in the upper half of the block.
    EXPECT_LT(TopLeft(g, 0).y, c.top) << static_cast<int>(c.anchor);
    EXPECT_GT(TopLeft(g, 0).y, c.top - h / 2) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextTest, TruncationLineSpacingAndPreferredSizes) {
  Font::Metrics m = Font::Default()->GetMetrics(40);
  float fontHeight = m.ascent - m.descent;
  text->SetText("one\ntwo\nthree");
  // Only the steps between lines count as line heights, and the last line adds the bare font
  // height: three lines give two steps.
  EXPECT_NEAR(text->preferredHeight(), 2 * m.lineHeight + fontHeight, 0.01f);
  text->SetText("one two");
  text->SetLineSpacing(2);
  obj->transform().SetSizeDelta({100, 400});  // one word per line
  // Two lines have one step, doubled by the spacing of 2, so the height equals that of the three
  // lines above.
  EXPECT_NEAR(text->preferredHeight(), 2 * m.lineHeight + fontHeight, 0.01f);
  text->SetLineSpacing(1);

  // Only whole lines that fit are shown, but never fewer than the first.
  obj->transform().SetSizeDelta({1000, fontHeight + m.lineHeight});
  EXPECT_EQ(Geometry("aa\nbb\ncc").quadCount(), 4);
  obj->transform().SetSizeDelta({1000, 5});
  EXPECT_EQ(Geometry("aa\nbb\ncc").quadCount(), 2);
  text->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
  EXPECT_EQ(Geometry("aa\nbb\ncc").quadCount(), 6);

  // Preferred width ignores wrapping; blanks at a line's end take no room.
  obj->transform().SetSizeDelta({10, 400});
  text->SetText("ab");
  float ab = text->preferredWidth();
  text->SetText("ab   ");
  EXPECT_FLOAT_EQ(text->preferredWidth(), ab);
  text->SetText("ab ab");
  // Blanks between words do count, unlike those at the end.
  EXPECT_GT(text->preferredWidth(), 2 * ab);
  // Exact equality needs a and b to have the same advance at this size and no kerning between
  // them.
  EXPECT_EQ(Font::Default()->GetGlyph('a', 40).advance * 2, ab);
}

TEST_F(TextTest, OutlineDrawsOffsetCopiesUnderneathInTheOutlineColour) {
  text->SetText("ab");
  text->SetColor({1, 1, 1, 0.5f});
  text->SetOutline(true);
  text->SetOutlineColor({0, 0, 0, 1});
  text->SetOutlineDistance({2, 3});
  std::vector<Mesh> meshes;
  text->PopulateMeshes(meshes);
  ASSERT_EQ(meshes.size(), 1u);
  const auto& v = meshes[0].vertices;
  // Four offset copies plus the glyphs themselves make 5 layers of 2 letters with 4 vertices each,
  // 40 in all. A layer is 8 vertices long, so layer n starts at vertex n * 8.
  ASSERT_EQ(v.size(), 5u * 2 * 4);
  TextGeometry plain = text->BuildGeometry();
  EXPECT_EQ(v[0].position, plain.vertices[0].position + Vec2(2, 3));
  // The outline's alpha is multiplied by the text's, 1 * 0.5, so the outline fades along with a
  // fading label.
  EXPECT_EQ(v[0].color, Color({0, 0, 0, 0.5f}));
  EXPECT_EQ(v[3 * 8].position, plain.vertices[0].position + Vec2(-2, -3));
  EXPECT_EQ(v[4 * 8].position, plain.vertices[0].position);  // the glyphs themselves last
  EXPECT_EQ(v[4 * 8].color, Color({1, 1, 1, 0.5f}));
}

// A label that underlines its text the way link labels do.
class UnderlinedText : public Text {
 protected:
  void ModifyGeometry(TextGeometry& g) const override {
    // The code below reads the first and last vertices, which an empty label does not have.
    if (g.quadCount() == 0) return;
    for (int k = 0; k < 4; ++k) g.vertices[k].color = {1, 0, 0, 1};
    std::shared_ptr<Texture> tex;
    UvRect uv;
    // The line is drawn with the ink of a dash glyph, so it can share the letters' texture.
    // Without that glyph the label keeps its recoloured first letter and gets no line.
    if (!GetGlyphQuad(0x2014, tex, uv)) return;
    // Positions are read before AddQuad appends to the same vertex list. Vertex 3 is the first
    // letter's bottom-left corner, so y is that letter's lower edge.
    float x0 = g.vertices[0].position.x, x1 = g.vertices.back().position.x, y = g.vertices[3].position.y;
    Color c{0, 0, 1, 1};
    // Corners go in the same order as for glyphs: top-left, top-right, bottom-right, bottom-left.
    // The bar runs from 2 to 6 below y, so it is 4 thick.
    g.AddQuad({{x0, y - 2}, c, {uv.u0, uv.v0}}, {{x1, y - 2}, c, {uv.u1, uv.v0}}, {{x1, y - 6}, c, {uv.u1, uv.v1}},
              {{x0, y - 6}, c, {uv.u0, uv.v1}}, tex);
  }
};

TEST_F(TextTest, GeometryHookMayRecolourGlyphsAndAddQuadsTexturedWithAGlyph) {
  auto* label = Object::Create("Link")->AddComponent<UnderlinedText>();
  label->transform().SetSizeDelta({1000, 100});
  label->SetFontSize(40);
  label->SetText("link");
  TextGeometry g = label->BuildGeometry();
  ASSERT_EQ(g.quadCount(), 5);
  EXPECT_EQ(g.vertices[0].color, Color({1, 0, 0, 1}));
  EXPECT_EQ(g.vertices[4].color, Color::White());
  // A quad added by the hook stands for no character, which -1 marks.
  EXPECT_EQ(g.quads[4].sourceIndex, -1);
  EXPECT_EQ(g.quads[4].texture, g.quads[0].texture);  // same atlas page as the glyphs
  std::vector<Mesh> meshes;
  label->PopulateMeshes(meshes);
  // One shared texture lets all 5 quads go into a single mesh of 5 * 4 = 20 vertices.
  ASSERT_EQ(meshes.size(), 1u);
  EXPECT_EQ(meshes[0].vertices.size(), 20u);
}

TEST(FontTest, FallsBackGlyphByGlyphAlongItsChain) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  // The reference is read again after further GetGlyph calls, so the font must not move glyphs it
  // has already handed out.
  const Font::Glyph& latin = font->GetGlyph('A', 32);
  const Font::Glyph& cjk = font->GetGlyph(0x4E2D, 32);  // 中
  ASSERT_NE(latin.face, nullptr);
  ASSERT_NE(cjk.face, nullptr);
  EXPECT_EQ(latin.face->name(), "DejaVu Sans");
  EXPECT_EQ(cjk.face->name(), "Droid Sans Fallback");
  EXPECT_NE(cjk.texture, nullptr);
  EXPECT_NE(cjk.texture, latin.texture);
  EXPECT_GT(cjk.advance, 20);
  const Font::Glyph& space = font->GetGlyph(' ', 32);
  // A blank has nothing to draw but still moves the pen.
  EXPECT_EQ(space.texture, nullptr);
  EXPECT_GT(space.advance, 0);
}

TEST(FontTest, GlyphsSpreadOverGrowingAtlasPagesAndKeepTheirPixels) {
  auto font = Font::LoadFile(Font::kDejaVuSansPath, "atlas");
  ASSERT_NE(font, nullptr);
  // 94 large glyphs are more than the first atlas pages can hold, which forces new ones.
  for (uint32_t cp = '!'; cp <= '~'; ++cp) font->GetGlyph(cp, 150);
  // The full block is solid ink, so its centre pixel is known to be opaque. Being requested last,
  // it must land on the newest page.
  const Font::Glyph& block = font->GetGlyph(0x2588, 150);
  auto pages = font->AtlasPages(150);
  ASSERT_GT(pages.size(), 2u);
  EXPECT_LT(pages[0]->width(), pages.back()->width());
  EXPECT_EQ(block.texture, pages.back());
  // Asks for every glyph again once all pages exist, to see that the earlier ones still have a
  // valid, non-empty area inside their page.
  for (uint32_t cp = '!'; cp <= '~'; ++cp) {
    const UvRect& uv = font->GetGlyph(cp, 150).uv;
    EXPECT_TRUE(uv.u0 >= 0 && uv.v0 >= 0 && uv.u1 <= 1 && uv.v1 <= 1 && uv.u0 < uv.u1 && uv.v0 < uv.v1) << cp;
  }
  int w = block.texture->width();
  // Both axes are scaled by the width, as atlas pages are taken to be square.
  int cx = static_cast<int>((block.uv.u0 + block.uv.u1) * 0.5f * w), cy = static_cast<int>((block.uv.v0 + block.uv.v1) * 0.5f * w);
  // Four bytes per pixel with alpha last: on a page 512 wide, pixel (10, 2) has its alpha at (2 *
  // 512 + 10) * 4 + 3 = 4139.
  EXPECT_EQ(block.texture->rgba()[(static_cast<size_t>(cy) * w + cx) * 4 + 3], 255);
  EXPECT_NEAR((block.uv.u1 - block.uv.u0) * w, block.box.width, 0.01f);
}

TEST(FontTest, LoadsFromMemoryAndRejectsWhatIsNotAFont) {
  std::ifstream in(Font::kDejaVuSansPath, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = Font::LoadMemory(bytes, "from memory");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->HasGlyph('x'));
  // The default font finds this character in its fallback face; the font loaded from these bytes
  // does not have it.
  EXPECT_FALSE(font->HasGlyph(0x4E2D));
  EXPECT_NE(font->GetGlyph('x', 20).texture, nullptr);

  // Created only now, so that it counts just the two loads below. Each has to return null and log
  // one error.
  LogCapture log;
  EXPECT_EQ(Font::LoadMemory({1, 2, 3, 4}, "junk"), nullptr);
  EXPECT_EQ(Font::LoadFile("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
