// The link labels on the packed fonts: the consent sentence's link spans in
// four languages (each link's glyph positions land on the glyphs of its
// coloured words), a link wrapped over two lines with two boxes and two
// underlines, half-open hit boxes, red while pressed, a press between the
// links doing nothing, the opener's schemes; and the picture-and-link label's
// pictures on their tags and its named links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/platform/Settings.h"
#include "screens/Layer/WelcomeUI.h"
#include "screens/Layer/WelcomeUIPaths.h"
#include "screens/LinkImageText.h"
#include "screens/UIHyperlinkText.h"
#include "tests/screens/ScreenFixture.h"

namespace screens_test {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Exact values to compare vertex colours with: red marks a pressed link, and blue equals the
// #0000FF of the display texts.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Lists the first argument of each recorded opener call, oldest first. The record keeps the quotes
// around a string, so expected values need them too. Calls pile up until ClearCalls.
std::vector<std::string> Opened() {
  std::vector<std::string> out;
  for (const auto& c : native_sim::CallsOf("ZQSDK", "ZQOnU")) out.push_back(c.args.at(0));
  return out;
}

// The screen point of a local point of a label.
Vec2 ScreenPoint(const engine::Object& label, Vec2 local) {
  // Text geometry and link boxes are in the label's own space, while the pointer works in screen
  // points, hence the way through world space.
  return engine::Camera::WorldToScreen(label.transform().LocalToWorld().Apply(local));
}

// Byte ranges of the words of each <color=#0000FF> span of a display text.
std::vector<std::pair<int, int>> SpanBytes(const std::string& display) {
  // The ranges are half-open and leave out the tags. In "<color=#0000FF>ab</color>" the opening
  // tag takes 15 bytes, so the words give 15 to 17. The search goes on from the closing tag, and
  // each opening tag needs one.
  std::vector<std::pair<int, int>> out;
  const std::string open = "<color=#0000FF>", close = "</color>";
  for (size_t at = display.find(open); at != std::string::npos; at = display.find(open, at)) {
    const size_t words = at + open.size(), end = display.find(close, words);
    out.emplace_back(static_cast<int>(words), static_cast<int>(end));
    at = end;
  }
  return out;
}

// The consent screen in one language.
struct Language {
  const char* locale;
  std::vector<std::string> words;  // each link's words, blanks removed
};
// GoogleTest finds this function through the namespace of Language and prints the locale in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Language& l, std::ostream* os) { *os << l.locale; }

class ConsentLinks : public ScreenTest, public testing::WithParamInterface<Language> {
 protected:
  // Sets up in the locale of the parameter, in place of the plain ScreenTest::SetUp, so the
  // sentence is already in that language when the screen is shown.
  void SetUp() override { SetUpWith(GetParam().locale, true); }
};

TEST_P(ConsentLinks, EachLinkCoversTheGlyphsOfItsColouredWords) {
  auto* welcome = dynamic_cast<WelcomeUI*>(Ui().ShowLayer("WelcomeUI"));
  ASSERT_TRUE(welcome);
  UIHyperlinkText& label = *welcome->describeText;
  // The display text still has its colour tags. The sourceIndex of a glyph is a byte position in
  // this text, which makes it comparable with the ranges from SpanBytes.
  const std::string display = label.text();
  EXPECT_EQ(display, WelcomeUI::SentenceFor(LocalLanguage::NowLanguage).display);
  EXPECT_EQ(welcome->titleText->text(), WelcomeUI::SentenceFor(LocalLanguage::NowLanguage).title);
  EXPECT_TRUE(label.istartInit());
  // The geometry is built before the links are looked at, since their boxes come from the placed
  // glyphs.
  const engine::TextGeometry g = label.BuildGeometry();
  const auto& links = label.hyperlinkInfoList();
  ASSERT_EQ(links.size(), GetParam().words.size());
  const auto spans = SpanBytes(display);
  ASSERT_EQ(spans.size(), links.size());
  // The order matters: the first link of the sentence is the privacy policy, the second the terms
  // of service.
  const std::string addresses[] = {engine::Settings::GetString("privacyPolicyUrl"),
                                   engine::Settings::GetString("termsOfServiceUrl")};
  for (size_t k = 0; k < links.size(); ++k) {
    SCOPED_TRACE(k);
    const HyperlinkInfo& link = links[k];
    EXPECT_EQ(link.InnerValue, GetParam().words[k]);
    EXPECT_EQ(link.RefValue, addresses[k]);
    // Every glyph of the link comes from the span's words, and every glyph of
    // the words is in the link.
    int inSpan = 0;
    for (int q = 0; q < g.quadCount(); ++q)
      if (g.quads[q].sourceIndex >= spans[k].first && g.quads[q].sourceIndex < spans[k].second) ++inSpan;
    // Equal counts alone could hide a shifted range, and the range check below alone could miss
    // glyphs at the ends. Together they prove an exact match.
    EXPECT_EQ(link.EndIndex - link.StartIndex, inSpan);
    for (int q = link.StartIndex; q < link.EndIndex; ++q) {
      ASSERT_LT(q, g.quadCount());
      EXPECT_GE(g.quads[q].sourceIndex, spans[k].first) << q;
      EXPECT_LT(g.quads[q].sourceIndex, spans[k].second) << q;
      // A glyph has four vertices, so the first one of quad q is at q * 4.
      EXPECT_EQ(g.vertices[q * 4].color, kBlue);
    }
    EXPECT_FALSE(link.BoxList.empty());
  }
  // One underline a box, in the link's colour.
  size_t boxes = 0, underlines = 0;
  for (const auto& link : links) boxes += link.BoxList.size();
  // Underlines stem from no character of the text and carry a negative sourceIndex, which tells
  // them from glyphs.
  for (const auto& q : g.quads) underlines += q.sourceIndex < 0 ? 1 : 0;
  EXPECT_EQ(underlines, boxes);
}

// The locale also names each test. Such names may hold only letters, digits and underscores, so a
// locale written with a hyphen would not do.
INSTANTIATE_TEST_SUITE_P(
    Languages, ConsentLinks,
    testing::Values(Language{"en_US", {"PrivacyPolicy", "TermsofService"}},
                    Language{"ja_JP", {"プライバシーポリシ", "ビス規約"}},
                    Language{"ru_RU", {"политикойконфиденциальности", "Условиямиобслуживания"}},
                    Language{"zh_CN", {"隐私政策", "服务条款"}}),
    [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.locale); });

// The consent label with a text of the test's own, on the packed font.
class Links : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    welcome_ = dynamic_cast<WelcomeUI*>(Ui().ShowLayer("WelcomeUI"));
    ASSERT_TRUE(welcome_);
    label_ = welcome_->describeText.get();
    // Drops the calls made while the screen was coming up, so Opened starts out empty in each
    // test.
    native_sim::ClearCalls();
  }
  UIHyperlinkText& label() { return *label_; }
  // "Privacy Policy" alone, in a box so narrow that it breaks after "Privacy".
  void WrappedLink() {
    // Best fit is switched off so that the font size of 46 holds; a label free to shrink its text
    // might fit the link on one line.
    label().SetResizeTextForBestFit(false);
    label().SetFontSize(46);
    label().SetAlignment(engine::TextAnchor::UpperLeft);
    label().SetText("<color=#0000FF>Privacy Policy</color> and more");
    // The display text and the link form must describe the same words. The link form has them
    // without blanks because link positions count glyphs, and a blank draws none.
    label().Init("<a href=https://x.example/p>PrivacyPolicy</a> and more");
    label().object()->transform().SetSize({220, 400});
  }
  Vec2 Screen(Vec2 local) { return ScreenPoint(*label().object(), local); }

  WelcomeUI* welcome_ = nullptr;
  UIHyperlinkText* label_ = nullptr;
};

TEST_F(Links, AWrappedLinkHasTwoBoxesAndTwoUnderlinesAndHalfOpenHitBoxes) {
  WrappedLink();
  const engine::TextGeometry g = label().BuildGeometry();
  ASSERT_EQ(label().hyperlinkInfoList().size(), 1u);
  // A copy, so the boxes stay as they were at this build.
  const std::vector<Rect> boxes = label().hyperlinkInfoList()[0].BoxList;
  ASSERT_EQ(boxes.size(), 2u);
  // The y axis points up, so a lower line has smaller values. One unit of overlap between the two
  // lines is allowed.
  EXPECT_LT(boxes[1].yMax(), boxes[0].y + 1) << "the second line is below the first";
  EXPECT_LT(boxes[1].x, boxes[0].xMax());
  std::vector<int> added;
  // Collects the underlines in drawing order, which is taken to be the order of the boxes in the
  // checks below.
  for (int q = 0; q < g.quadCount(); ++q)
    if (g.quads[q].sourceIndex < 0) added.push_back(q);
  ASSERT_EQ(added.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Rect& b = boxes[i];
    const auto* v = &g.vertices[static_cast<size_t>(added[i]) * 4];
    // Vertex 0 is the upper left corner and vertex 2 the lower right. The line reaches 8 past the
    // box on both sides and runs from 2 to 6 below it: a box from x 10 to 110 with its bottom at
    // 50 gives a line from 2 to 118, between 48 and 44.
    EXPECT_FLOAT_EQ(v[0].position.x, b.x - 8);
    EXPECT_FLOAT_EQ(v[0].position.y, b.y - 2);
    EXPECT_FLOAT_EQ(v[2].position.x, b.xMax() + 8);
    EXPECT_FLOAT_EQ(v[2].position.y, b.y - 6);
    EXPECT_EQ(v[0].color, kBlue);
    EXPECT_TRUE(g.quads[static_cast<size_t>(added[i])].texture) << "drawn with the dash";
  }
  // Boxes take their left and bottom edges, not their right and top ones.
  const Rect& b = boxes[0];
  // LinkAt gives the index of the link under a local point, or -1 if there is none.
  EXPECT_EQ(label().LinkAt({b.x, b.y}), 0);
  EXPECT_EQ(label().LinkAt({b.xMax() - 0.01f, b.yMax() - 0.01f}), 0);
  EXPECT_EQ(label().LinkAt({b.xMax(), b.y + b.height / 2}), -1);
  EXPECT_EQ(label().LinkAt({b.x + b.width / 2, b.yMax()}), -1);
  EXPECT_EQ(label().LinkAt(boxes[1].center()), 0) << "the second line is the same link";
}

TEST_F(Links, APressTurnsTheLinkAndItsUnderlinesRedUntilTheReleaseAndAClickOpensIt) {
  WrappedLink();
  label().BuildGeometry();
  // The press goes to the second line on purpose: the glyphs on the first line must turn red as
  // well, since the whole link is pressed and not one box.
  const Rect second = label().hyperlinkInfoList()[0].BoxList.at(1);
  pointer().Press(Screen(second.center()));
  EXPECT_EQ(label().curClickIndex(), 0);
  // The colour is part of the geometry, so a press or a release shows only in the next build.
  engine::TextGeometry g = label().BuildGeometry();
  const HyperlinkInfo link = label().hyperlinkInfoList()[0];
  for (int v = 4 * link.StartIndex; v < 4 * link.EndIndex; ++v) EXPECT_EQ(g.vertices[v].color, kRed) << v;
  for (int q = 0; q < g.quadCount(); ++q) {
    const Color c = g.vertices[q * 4].color;
    if (g.quads[q].sourceIndex < 0) {
      EXPECT_EQ(c, kRed) << "underline " << q;
    } else if (q >= link.EndIndex) {
      // The link begins the text, so the glyphs from EndIndex on are the plain words after it, and
      // they must keep their colour.
      EXPECT_NE(c, kRed) << "glyph " << q << " is no link";
    }
  }
  EXPECT_TRUE(Opened().empty()) << "nothing opens on the press";
  pointer().Release();
  EXPECT_EQ(label().curClickIndex(), -1);
  g = label().BuildGeometry();
  for (int v = 4 * link.StartIndex; v < 4 * link.EndIndex; ++v) EXPECT_EQ(g.vertices[v].color, kBlue) << v;
  // The release comes on the link that was pressed and so counts as a click, which opens the
  // address exactly once.
  EXPECT_EQ(Opened(), std::vector<std::string>{"\"https://x.example/p\""});
}

TEST_F(Links, APressBetweenTheLinksDoesNothing) {
  // The consent sentence: a glyph between the two links.
  engine::TextGeometry g = label().BuildGeometry();
  const std::vector<HyperlinkInfo> links = label().hyperlinkInfoList();
  ASSERT_EQ(links.size(), 2u);
  // EndIndex is already one past the link's last glyph, so this takes the second glyph after it,
  // clear of the link's edge.
  const int between = links[0].EndIndex + 1;
  ASSERT_LT(between, links[1].StartIndex);
  // The middle of a glyph is the mean of two opposite corners, vertices 0 and 2.
  const Vec2 at{(g.vertices[between * 4].position.x + g.vertices[between * 4 + 2].position.x) / 2,
                (g.vertices[between * 4].position.y + g.vertices[between * 4 + 2].position.y) / 2};
  EXPECT_EQ(label().LinkAt(at), -1);
  pointer().Press(Screen(at));
  EXPECT_EQ(label().curClickIndex(), -1);
  g = label().BuildGeometry();
  // Runs from the start of the first link to the end of the second, so the words between them are
  // checked too.
  for (int v = 4 * links[0].StartIndex; v < 4 * links[1].EndIndex; ++v)
    EXPECT_NE(g.vertices[v].color, kRed) << v;
  pointer().Release();
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(Ui().IsLayerShow("WelcomeUI"));
}

TEST_F(Links, OnlyWebAndMailAddressesReachTheOpener) {
  struct Case {
    std::string url;
    bool opens;
  };
  // The accepted schemes are matched without regard to case, as the capital HTTP shows. An address
  // with no scheme is refused, and so is an empty one.
  for (const Case& c : {Case{"https://x.example/p", true}, Case{"HTTP://x.example", true},
                        Case{"mailto:help@x.example", true}, Case{"javascript:alert(1)", false},
                        Case{"file:///etc/passwd", false}, Case{"x.example/no-scheme", false}, Case{"", false}}) {
    SCOPED_TRACE(c.url);
    native_sim::ClearCalls();
    // The return value and the recorded call must agree: a refused address gives false and never
    // gets to the native side.
    EXPECT_EQ(UIHyperlinkText::OpenAddress(c.url), c.opens);
    EXPECT_EQ(Opened().size(), c.opens ? 1u : 0u);
  }
  // A link form whose address is refused opens nothing when clicked.
  label().SetText("<color=#0000FF>Here</color>");
  label().Init("<a href=file:///etc/passwd>Here</a>");
  // The boxes of the new link exist only after a build, and the tap below needs one to aim at.
  label().BuildGeometry();
  native_sim::ClearCalls();
  pointer().Tap(Screen(label().hyperlinkInfoList().at(0).BoxList.at(0).center()));
  EXPECT_TRUE(Opened().empty());
}

TEST_F(Links, StrippingKeepsTheLabelOfAColouredLinkAndTheRestAsItIs) {
  // Besides returning the stripped text, the call fills the label's link list, which the checks
  // below read.
  const std::string out = label().GetOutputText(
      "A b <a href=https://x.example/1><color=#FF0000>C d</color></a> e\nf <a href=mailto:m@x.example>G</a> h i");
  ASSERT_EQ(label().hyperlinkInfoList().size(), 2u);
  // Blanks and line feeds go from everything before a link (earlier labels
  // included), the rest after the last link stays as it is.
  EXPECT_EQ(out, "AbCdefG h i");
  const HyperlinkInfo& first = label().hyperlinkInfoList()[0];
  EXPECT_EQ(first.InnerValue, "C d");
  // Two characters, "Ab", stand before the link in the output. The end adds the three of "C d",
  // whose blank is still part of InnerValue: 2 + 3 = 5.
  EXPECT_EQ(first.StartIndex, 2);
  EXPECT_EQ(first.EndIndex, 5);
  EXPECT_EQ(label().hyperlinkInfoList()[1].RefValue, "mailto:m@x.example");
  // The six characters of "AbCdef" come first, so the one-letter link covers 6 to 7.
  EXPECT_EQ(label().hyperlinkInfoList()[1].StartIndex, 6);
  EXPECT_EQ(label().hyperlinkInfoList()[1].EndIndex, 7);
  // Positions count characters, not bytes.
  label().GetOutputText("データ <a href=https://x.example>規約</a>");
  // The three characters before the link take nine bytes in UTF-8, so a count of bytes would give
  // 9 here. The blank after them is dropped.
  EXPECT_EQ(label().hyperlinkInfoList().at(0).StartIndex, 3);
  EXPECT_EQ(label().hyperlinkInfoList().at(0).EndIndex, 5);
  // A link over a line feed is found too (the patterns run in single-line mode).
  label().GetOutputText("<a href=https://x.example>two\nlines</a>");
  EXPECT_EQ(label().hyperlinkInfoList().at(0).InnerValue, "two\nlines");
}

TEST_F(Links, TheLinkFormOfEachSentenceLinksItsTwoSpans) {
  const std::string p = "https://x.example/privacy.html", t = "https://x.example/tos.html";
  // LinkForm turns the first coloured span into a link to p and the second into one to t. Blanks
  // go only inside the links; the rest of the sentence, its leading blank included, stays.
  EXPECT_EQ(WelcomeUI::LinkForm(WelcomeUI::SentenceFor(LanguageType::English).display, p, t),
            " To continue playing, we need your confirmation of reading our <a href=" + p +
                ">PrivacyPolicy</a> and agreeing with Zenquil's <a href=" + t + ">TermsofService</a>.");
  EXPECT_EQ(WelcomeUI::LinkForm(WelcomeUI::SentenceFor(LanguageType::Portuguese).display, p, t),
            " Para continuar jogando, precisamos de sua confirmação de leitura de nossa <a href=" + p +
                ">políticadeprivacidade</a> e de concordância com os <a href=" + t + ">termosdeserviçoda</a> Zenquil.");
  for (LanguageType l : {LanguageType::English, LanguageType::ChineseCN, LanguageType::ChineseZN,
                         LanguageType::Portuguese, LanguageType::Japanese, LanguageType::Russian, LanguageType::Korea}) {
    // The same label serves all the languages. Finding exactly two links each time also shows that
    // a call replaces the list and does not add to it.
    label().GetOutputText(WelcomeUI::LinkForm(WelcomeUI::SentenceFor(l).display, p, t));
    ASSERT_EQ(label().hyperlinkInfoList().size(), 2u) << static_cast<int>(l);
    EXPECT_EQ(label().hyperlinkInfoList()[0].RefValue, p);
    EXPECT_EQ(label().hyperlinkInfoList()[1].RefValue, t);
  }
}

// ---------------------------------------------------------------- pictures and named links

class PictureLinks : public ScreenTest {
 protected:
  // Builds a label on a canvas of its own. The consent screen is shown just to lend its font and
  // is hidden again before the test begins.
  void SetUp() override {
    ScreenTest::SetUp();
    auto* welcome = dynamic_cast<WelcomeUI*>(Ui().ShowLayer("WelcomeUI"));
    ASSERT_TRUE(welcome);
    engine::Object* canvas = engine::Object::Create("LinkCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
    engine::Object* o = engine::Object::Create("Label", canvas);
    o->transform().SetSize({700, 300});
    label_ = o->AddComponent<LinkImageText>();
    label_->SetFont(welcome->describeText->font());
    label_->SetFontSize(40);
    coin_ = ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()
                ->LoadObjectFromAssetBundleSubAssets<engine::Sprite>("prefabs", "ui", "gameUIWood", "iconClose", true,
                                                                     ".png");
    ASSERT_TRUE(coin_);
    // Pictures are registered by name for the class and not for one label, so a tag such as
    // name=coin can find them in any text.
    LinkImageText::RegisterSprite("coin", coin_);
    Ui().HideLayer("WelcomeUI");
    Step();
  }
  LinkImageText& label() { return *label_; }
  LinkImageText* label_ = nullptr;
  std::shared_ptr<engine::Sprite> coin_;
};

TEST_F(PictureLinks, PicturesSitOnTheirTagsAndNamedLinksReportTheirName) {
  // The capture has to exist before SetText, which is where the warning about the unknown picture
  // is logged.
  engine::LogCapture log;
  label().SetText("Get <quad name=coin size=48 width=1 /> at the <a href=shop>Shop</a> or <quad name=gem size=30 width=1 />");
  EXPECT_NE(label().text().find("<color=blue>Shop</color>"), std::string::npos) << label().text();
  EXPECT_EQ(label().outputText().find("<color"), std::string::npos);
  // The pictures come in the order of their tags. This copy of the list also keeps hold of the
  // second one for the check at the end.
  std::vector<engine::Image*> images = label().images();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->sprite(), coin_);
  // An unknown name still gets its image, with the size from the tag but no sprite, so the count
  // of pictures follows the tags.
  EXPECT_FALSE(images[1]->sprite()) << "no picture of that name";
  EXPECT_FALSE(log.Texts(engine::LogLevel::Warning).empty());
  EXPECT_EQ(images[0]->object()->transform().size().x, 48);
  EXPECT_EQ(images[1]->object()->transform().size().x, 30);

  // The placeholders draw nothing; each picture stands between the glyphs around its tag.
  const engine::TextGeometry g = label().BuildGeometry();
  const std::string& shown = label().text();
  // The placeholder's sourceIndex is the byte where its tag starts, which is how the loop below
  // finds its quad.
  const int tag = static_cast<int>(shown.find("<quad name=coin"));
  for (int q = 0; q < g.quadCount(); ++q) {
    if (g.quads[q].sourceIndex != tag) continue;
    ASSERT_TRUE(g.quads[q].placeholder);
    // All four corners lie on one point, so the quad has no area and nothing of it can be seen.
    for (int k = 1; k < 4; ++k) EXPECT_EQ(g.vertices[q * 4 + k].position, g.vertices[q * 4].position);
    // Takes the right edge of the glyph before the tag (vertex 1) and the left edge of the one
    // after it (vertex 0). The picture's position must lie between them.
    const float before = g.vertices[(q - 1) * 4 + 1].position.x, after = g.vertices[(q + 1) * 4].position.x;
    const float x = images[0]->object()->transform().localPosition().x;
    EXPECT_GT(x, before);
    EXPECT_LT(x, after);
  }

  // The link's box holds the glyphs of its words; a click there names it.
  ASSERT_EQ(label().hrefInfos().size(), 1u);
  const HrefInfo shop = label().hrefInfos()[0];
  ASSERT_EQ(shop.boxes.size(), 1u);
  // Here the indices count vertices, and endIndex is the last one inside the link. Four glyphs
  // have 16 vertices: a link starting at 40 ends at 55, and (55 + 1 - 40) / 4 is 4.
  EXPECT_EQ((shop.endIndex + 1 - shop.startIndex) / 4, 4) << "four glyphs";
  std::vector<std::string> clicked;
  label().onHrefClick().AddListener([&](const std::string& name) { clicked.push_back(name); });
  pointer().Tap(ScreenPoint(*label().object(), shop.boxes[0].center()));
  // The second tap lands 60 to the left of the box, at the same height, and must add no name.
  pointer().Tap(ScreenPoint(*label().object(), {shop.boxes[0].x - 60, shop.boxes[0].center().y}));
  EXPECT_EQ(clicked, std::vector<std::string>{"shop"});

  // Fewer tags: the pool keeps the extra picture, switched off.
  label().SetText("Only <quad name=coin size=20 width=1 />");
  // The list holds only the pictures in use, so the spare one has to be looked at through the
  // earlier copy.
  ASSERT_EQ(label().images().size(), 1u);
  EXPECT_TRUE(images[1]->object()->activeSelf() == false);
}

TEST_F(PictureLinks, ASpriteIsRegisteredOnceAndAMissingOneNotAtAll) {
  // Neither a null sprite nor another valid one may replace the coin that SetUp registered under
  // this name.
  LinkImageText::RegisterSprite("coin", nullptr);
  LinkImageText::RegisterSprite("coin", std::make_shared<engine::Sprite>());
  label().SetText("<quad name=coin size=10 width=1 />");
  ASSERT_EQ(label().images().size(), 1u);
  EXPECT_EQ(label().images()[0]->sprite(), coin_) << "the first registration holds";
  // A null sprite under a new name registers nothing, so the tag below behaves like one with an
  // unknown name.
  LinkImageText::RegisterSprite("none", nullptr);
  label().SetText("<quad name=none size=10 width=1 />");
  EXPECT_FALSE(label().images()[0]->sprite());
}

}  // namespace
}  // namespace screens_test
