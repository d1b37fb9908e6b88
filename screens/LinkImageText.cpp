/*
 * Shows text with clickable words and inline pictures by rewriting its tags and then reading
 * positions back from the laid-out glyphs. SetText produces the shown text and records byte
 * offsets of links and picture tags in it. ModifyGeometry turns those offsets into link boxes and
 * picture centres, which ResizeImage and LinkAt use after calling BuildGeometry. The offsets hold
 * only for the shown text, so the text and both lists must be refreshed together.
 */
#include "screens/LinkImageText.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "framework/assets/AssetManager.h"
#include "screens/UIHyperlinkText.h"

using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace {

std::map<std::string, std::shared_ptr<engine::Sprite>>& Registered() {
  static std::map<std::string, std::shared_ptr<engine::Sprite>> table;
  // The initializer runs once, on first use of the table, so the reset is registered a single
  // time.
  static const bool reset = [] {
    engine::StaticResets::Register("screens.LinkImageText", [] { LinkImageText::ClearRegisteredSprites(); });
    return true;
  }();
  (void)reset;
  return table;
}

// A size value of a tag ("24", "1.5", "50%"), read the same in every locale;
// 0 when it does not read.
float SizeValue(const std::string& text) {
  float v = 0;
  const char* end = text.data() + text.size();
  // The percent sign is dropped, not applied: "50%" reads as 50. Anything else left over after the
  // number gives 0.
  if (!text.empty() && text.back() == '%') --end;
  const auto [stop, ec] = std::from_chars(text.data(), end, v);
  return ec == std::errc() && stop == end ? v : 0.0f;
}

// The first and one past the last quad whose glyph comes from the byte range.
std::pair<int, int> QuadsOf(const engine::TextGeometry& g, int begin, int end) {
  int first = -1, last = -1;
  for (int q = 0; q < g.quadCount(); ++q) {
    const int at = g.quads[static_cast<size_t>(q)].sourceIndex;
    if (at < begin || at >= end) continue;
    if (first < 0) first = q;
    last = q;
  }
  // With no match this is {-1, 0}, so callers test the first value for being negative.
  return {first, last + 1};
}

}  // namespace

const std::regex& LinkImageText::s_ImageRegex() {
  // Groups 1 and 2 give name and size. The width has to be present for the tag to match, but
  // SetText does not read it.
  static const std::regex re(R"(<quad name=(.+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");
  return re;
}

const std::regex& LinkImageText::s_HrefRegex() { return UIHyperlinkText::hrefRegex(); }

void LinkImageText::RegisterSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
  if (!sprite) return;
  // emplace keeps an existing entry, so the first picture under a name stays until the table is
  // cleared.
  Registered().emplace(name, std::move(sprite));
}

void LinkImageText::ClearRegisteredSprites() { Registered().clear(); }

std::string LinkImageText::GetOutputText(const std::string& text) {
  m_HrefInfos.clear();
  std::string shown;
  size_t last = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), s_HrefRegex()); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    shown += text.substr(last, static_cast<size_t>(m.position(0)) - last);
    shown += "<color=blue>";
    HrefInfo info;
    info.name = m[1].str();
    // Offsets are taken after the colour tag is added. For "Go <a href=x>now</a>" the shown text
    // has 3 + 12 bytes before the words, so the range is 15 to 18.
    info.textStart = static_cast<int>(shown.size());
    shown += m[2].str();
    info.textEnd = static_cast<int>(shown.size());
    shown += "</color>";
    m_HrefInfos.push_back(std::move(info));
    last = static_cast<size_t>(m.position(0) + m.length(0));
  }
  shown += text.substr(std::min(last, text.size()));
  return shown;
}

void LinkImageText::SetText(std::string text) {
  mSource = std::move(text);
  const std::string shown = GetOutputText(mSource);
  Text::SetText(shown);
  static const std::regex colorOpen("<color=((.){3,9})>", std::regex::icase);
  // This copy loses its colour tags, so the offsets in m_HrefInfos and mPictures do not fit it.
  m_OutputText = std::regex_replace(std::regex_replace(shown, colorOpen, ""), std::regex("</color>"), "");
  // The pictures, from the shown text (the placeholder quads carry its offsets).
  mPictures.clear();
  m_ImagesVertexIndex.clear();
  for (auto it = std::sregex_iterator(shown.begin(), shown.end(), s_ImageRegex()); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    mPictures.push_back({m[1].str(), SizeValue(m[2].str()), static_cast<int>(m.position(0)), std::nullopt});
    m_ImagesVertexIndex.push_back(static_cast<int>(m.position(0)));
  }
  // Comes last because it leads to UpdatePictures, which needs the new picture list.
  SetVerticesDirty();
}

void LinkImageText::SetVerticesDirty() {
  Text::SetVerticesDirty();
  mPicturesDirty = true;
  UpdatePictures();
}

void LinkImageText::UpdatePictures() {
  if (!object()) return;
  // Children destroyed elsewhere leave the pool first, so the loops below can use each entry
  // without a null test.
  std::erase_if(m_ImagesPool, [](const engine::Ref<engine::Object>& o) { return !o.get(); });
  while (m_ImagesPool.size() < mPictures.size()) {
    engine::Object* o = engine::Object::Create("Image", object());
    o->AddComponent<engine::Image>()->SetRaycastTarget(false);
    m_ImagesPool.emplace_back(o);
  }
  for (size_t i = 0; i < m_ImagesPool.size(); ++i) {
    engine::Object* o = m_ImagesPool[i].get();
    if (i >= mPictures.size()) {
      // The pool does not shrink for a shorter text; spare children are switched off and reused
      // later.
      o->SetActive(false);
      continue;
    }
    o->SetActive(true);
    const Picture& p = mPictures[i];
    auto* image = o->GetComponent<engine::Image>();
    std::shared_ptr<engine::Sprite> sprite;
    // A registered picture wins over one of the same name in the sheet.
    if (auto found = Registered().find(p.name); found != Registered().end())
      sprite = found->second;
    else
      sprite = AssetManager::GetInstance()->LoadObjectFromAssetBundleSubAssets<engine::Sprite>("texture", "texture",
                                                                                               "commonTex", p.name);
    if (!sprite) engine::Log::Warning("LinkImageText: no picture \"" + p.name + "\"");
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    o->transform().SetSize({p.size, p.size});
  }
  ResizeImage();
}

void LinkImageText::ResizeImage() {
  if (!object()) return;
  // Must precede the loop, since the centres are filled in by ModifyGeometry while the geometry is
  // built.
  BuildGeometry();  // finds the placeholders' centres
  for (size_t i = 0; i < mPictures.size() && i < m_ImagesPool.size(); ++i) {
    engine::Object* o = m_ImagesPool[i].get();
    if (!o) continue;
    const std::optional<engine::Vec2>& centre = mPictures[i].centre;
    o->SetActive(centre.has_value());  // a tag on a line cut off shows no picture
    if (centre) o->transform().SetLocalPosition({centre->x + imgOffset.x, centre->y + imgOffset.y, 0});
  }
  mPicturesDirty = false;
}

void LinkImageText::Update() {
  if (mPicturesDirty) ResizeImage();
}

// Const, yet it writes the picture centres and link boxes, which is why both lists are mutable.
void LinkImageText::ModifyGeometry(engine::TextGeometry& g) const {
  for (Picture& p : mPictures) {
    // The one-byte range picks the quad whose source is the tag's first character.
    const int q = QuadsOf(g, p.textOffset, p.textOffset + 1).first;
    p.centre.reset();
    if (q < 0) continue;
    const size_t at = static_cast<size_t>(q) * 4;
    // Vertices 0 and 2 are opposite corners: (10, 0) and (34, 24) give the centre (22, 12). It has
    // to be read before the next step moves the corners.
    p.centre = engine::Vec2{(g.vertices[at].position.x + g.vertices[at + 2].position.x) * 0.5f,
                            (g.vertices[at].position.y + g.vertices[at + 2].position.y) * 0.5f};
    // All four corners fall on one point, leaving the placeholder no area to draw.
    for (size_t k = 1; k < 4; ++k) g.vertices[at + k].position = g.vertices[at].position;
  }
  for (HrefInfo& link : m_HrefInfos) {
    // Cleared before the lookup, so a link whose words are not laid out has no box and cannot be
    // hit.
    link.boxes.clear();
    const auto [first, end] = QuadsOf(g, link.textStart, link.textEnd);
    if (first < 0) continue;
    // Quads 5 to 7 give vertices 20 to 31. The stored end is inclusive, so one is added when the
    // range goes to FindBoxes.
    link.startIndex = first * 4;
    link.endIndex = end * 4 - 1;
    link.boxes = UIHyperlinkText::FindBoxes(g.vertices, link.startIndex, link.endIndex + 1, nullptr);
  }
}

// A destroyed child is skipped, so the result can be shorter than the list of tags.
std::vector<engine::Image*> LinkImageText::images() const {
  std::vector<engine::Image*> out;
  for (size_t i = 0; i < mPictures.size() && i < m_ImagesPool.size(); ++i)
    if (engine::Object* o = m_ImagesPool[i].get()) out.push_back(o->GetComponent<engine::Image>());
  return out;
}

std::string LinkImageText::LinkAt(engine::Vec2 p) const {
  // Brings the boxes up to date before they are tested. Left and lower bounds belong to a box, the
  // opposite ones do not, so a point on a shared edge hits just one of two adjoining boxes.
  BuildGeometry();
  for (const HrefInfo& link : m_HrefInfos)
    for (const engine::Rect& b : link.boxes)
      if (p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height) return link.name;
  return "";
}

void LinkImageText::OnPointerClick(const engine::PointerEventData& data) {
  engine::Vec2 local;
  // A click that cannot be converted to local coordinates, or that hits no link, raises no event.
  if (!engine::Camera::ScreenToLocal(transform(), data.position, local)) return;
  const std::string name = LinkAt(local);
  if (!name.empty()) m_OnHrefClick.Invoke(name);
}
