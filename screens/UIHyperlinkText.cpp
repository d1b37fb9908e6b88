/*
 * Turns marked-up text into clickable, underlined links on top of a normal text component. Init
 * stores the link form; from then on each ModifyGeometry call parses it again, recolours the glyph
 * quads of the links, measures their boxes and appends underlines. The pointer handlers convert
 * the screen position to local space, look it up through LinkAt and, on a click, pass the address
 * to OpenAddress. The link list is mutable state refilled by const methods, so references into it
 * last only until the next rebuild.
 */
#include "screens/UIHyperlinkText.h"

#include <algorithm>
#include <cctype>

#include "bridge/ZQSDK.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Camera.h"

namespace {

constexpr engine::Color kPressedRed{1, 0, 0, 1};
constexpr uint32_t kDash = 0x2014;  // the underline's texture

// Counts code points, not bytes, because link positions are later multiplied by four to reach
// glyph vertices.
int GlyphCount(const std::string& s) {
  int n = 0;
  size_t i = 0;
  uint32_t cp = 0;
  while (engine::Utf8::Next(s, i, cp)) ++n;
  return n;
}

void RemoveBlanksAndLineFeeds(std::string& s) {
  std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
}

}  // namespace

const std::regex& UIHyperlinkText::hrefRegex() {
  // The lazy middle group stops at the nearest closing tag, so two links in a row give two
  // matches. An address holding a space does not match and its tag stays in the text.
  static const std::regex re(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
  return re;
}

const std::regex& UIHyperlinkText::colorRegex() {
  static const std::regex re(R"(<color=([^>\n\s]+)>([\s\S]*?)(</color>))");
  return re;
}

void UIHyperlinkText::SetText(std::string txtvalue) {
  Text::SetText(std::move(txtvalue));
  SetVerticesDirty();
}

// Leaves the displayed text alone. Link positions index the displayed glyphs, so the text given to
// SetText has to line up with the stripped form of this one.
void UIHyperlinkText::Init(std::string txtvalue) {
  mFixValue = std::move(txtvalue);
  mIstartInit = true;
  SetVerticesDirty();
}

// The refilled links have no boxes until the next geometry build.
void UIHyperlinkText::InitHyperlinkInfo() { mFixedText = GetOutputText(mFixValue); }

std::string UIHyperlinkText::GetOutputText(const std::string& outputText) const {
  mHyperlinkInfoList.clear();
  std::string out;
  size_t last = 0;
  for (auto it = std::sregex_iterator(outputText.begin(), outputText.end(), hrefRegex()); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    out += outputText.substr(last, static_cast<size_t>(m.position(0)) - last);
    RemoveBlanksAndLineFeeds(out);
    std::string label = m[2].str();
    // The colour tag is dropped only when it wraps the whole label.
    if (std::smatch inner; std::regex_match(label, inner, colorRegex())) label = inner[2].str();
    HyperlinkInfo info;
    // For "Go <a href=u>AB</a>!" the text before the link becomes "Go", so the link spans glyphs 2
    // to 4 (end excluded), which are vertices 8 to 15, and the result is "GoAB!".
    info.StartIndex = GlyphCount(out);
    info.EndIndex = info.StartIndex + GlyphCount(label);
    info.RefValue = m[1].str();
    info.InnerValue = label;
    mHyperlinkInfoList.push_back(std::move(info));
    out += label;
    last = static_cast<size_t>(m.position(0) + m.length(0));
  }
  out += outputText.substr(std::min(last, outputText.size()));
  return out;
}

std::vector<engine::Rect> UIHyperlinkText::FindBoxes(std::vector<engine::UIVertex>& vertices, int first, int end,
                                                     const engine::Color* recolour) {
  std::vector<engine::Rect> boxes;
  const int count = static_cast<int>(vertices.size());
  if (first < 0 || first >= count) return boxes;
  engine::Vec2 low = vertices[static_cast<size_t>(first)].position, high = low;
  for (int v = first; v < end && v < count; ++v) {
    engine::UIVertex& vertex = vertices[static_cast<size_t>(v)];
    if (recolour) vertex.color = *recolour;
    const engine::Vec2 p = vertex.position;
    const engine::Vec2 before = v >= 4 ? vertices[static_cast<size_t>(v - 4)].position : p;
    // Only a glyph's top-left vertex is compared, with that of the glyph before. Corners at (0,
    // 10), (20, 10) and (0, -20) put the third glyph in a new box. The test v > first keeps a link
    // that starts a line from closing a box before it has one.
    if (v % 4 == 0 && v > first && p.x < before.x && p.y < before.y) {
      boxes.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
      low = high = p;
    } else {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
  }
  boxes.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
  return boxes;
}

void UIHyperlinkText::AddUnderlines(const engine::Text& label, engine::TextGeometry& geometry,
                                    const std::vector<engine::Rect>& boxes, engine::Color colour) {
  std::shared_ptr<engine::Texture> texture;
  engine::UvRect uv;
  // A font without the dash gets no underlines.
  if (!label.GetGlyphQuad(kDash, texture, uv)) return;
  for (const engine::Rect& b : boxes) {
    // y grows upwards and b.y is the lower edge. A box with x 10, width 40 and y 0 gets a bar from
    // x 2 to 58 and from y -2 down to -6.
    const float left = b.x - 8, right = b.x + b.width + 8, top = b.y - 2, bottom = b.y - 6;
    geometry.AddQuad({{left, top}, colour, {uv.u0, uv.v0}}, {{right, top}, colour, {uv.u1, uv.v0}},
                     {{right, bottom}, colour, {uv.u1, uv.v1}}, {{left, bottom}, colour, {uv.u0, uv.v1}}, texture);
  }
}

void UIHyperlinkText::ModifyGeometry(engine::TextGeometry& geometry) const {
  if (!mIstartInit) return;
  mFixedText = GetOutputText(mFixValue);
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  for (size_t k = 0; k < mHyperlinkInfoList.size(); ++k) {
    HyperlinkInfo& link = mHyperlinkInfoList[k];
    link.BoxList.clear();
    // The displayed text may have fewer glyphs than the link form; a link starting past its end
    // keeps an empty box list.
    if (4 * link.StartIndex >= vertexCount) continue;
    const engine::Color colour = mCurClickIndex == static_cast<int>(k) ? kPressedRed : innerTextColor;
    link.BoxList = FindBoxes(geometry.vertices, 4 * link.StartIndex, 4 * link.EndIndex, &colour);
  }
  // Underlines wait until all boxes are measured: their quads go into the same geometry, and a
  // link reaching past the last glyph would otherwise measure them as glyphs.
  for (size_t k = 0; k < mHyperlinkInfoList.size(); ++k) {
    const engine::Color colour = mCurClickIndex == static_cast<int>(k) ? kPressedRed : innerTextColor;
    AddUnderlines(*this, geometry, mHyperlinkInfoList[k].BoxList, colour);
  }
}

int UIHyperlinkText::LinkAt(engine::Vec2 p) const {
  BuildGeometry();
  for (size_t k = 0; k < mHyperlinkInfoList.size(); ++k)
    for (const engine::Rect& b : mHyperlinkInfoList[k].BoxList)
      if (p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height) return static_cast<int>(k);
  return -1;
}

bool UIHyperlinkText::LocalPoint(const engine::PointerEventData& data, engine::Vec2& local) const {
  return engine::Camera::ScreenToLocal(transform(), data.position, local);
}

void UIHyperlinkText::OnPointerDown(const engine::PointerEventData& data) {
  engine::Vec2 local;
  if (!LocalPoint(data, local)) return;
  mCurClickIndex = LinkAt(local);
  // A redraw is needed only when a link was hit, to show it in the pressed colour.
  if (mCurClickIndex >= 0) SetVerticesDirty();
}

void UIHyperlinkText::OnPointerUp(const engine::PointerEventData&) {
  mCurClickIndex = -1;
  SetVerticesDirty();
}

void UIHyperlinkText::OnPointerClick(const engine::PointerEventData& data) {
  engine::Vec2 local;
  if (!LocalPoint(data, local)) return;
  // Tests the position afresh instead of using mCurClickIndex, so it does not matter whether
  // OnPointerUp has already reset that. LinkAt has just rebuilt the list, so the index fits it.
  const int k = LinkAt(local);
  if (k >= 0) OpenAddress(mHyperlinkInfoList[static_cast<size_t>(k)].RefValue);
}

bool UIHyperlinkText::OpenAddress(const std::string& url) {
  std::string scheme;
  const size_t colon = url.find(':');
  if (colon != std::string::npos)
    for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  if (scheme != "http" && scheme != "https" && scheme != "mailto") {
    engine::Log::Warning("UIHyperlinkText: refused to open a link that is not http, https or mailto");
    return false;
  }
  ZQSDK::openUrl(url);
  return true;
}
