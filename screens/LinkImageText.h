#pragma once
// A label with named links and inline pictures. Its text may hold
//   <a href=NAME>words</a>                       a link, shown blue; a click on
//                                                its words raises onHrefClick(NAME)
//   <quad name=N size=S width=W />               a picture N, S x S reference
//                                                pixels, in the line like a glyph
// A picture is a registered one (RegisterSprite) or one of the sheet
// "commonTex" of group and bundle "texture". Each picture is a child object
// placed on its tag's placeholder quad (plus imgOffset); the placeholder
// itself draws nothing. Link boxes are found on the glyphs of the words, one
// box per line the link spans.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "screens/Regex.h"

namespace engine {
class Image;
}

struct HrefInfo {
  // Vertex range of the words: four vertices a glyph, both ends included.
  int startIndex = 0;
  int endIndex = 0;
  std::string name;
  std::vector<engine::Rect> boxes;
  // Byte range of the words in the shown text.
  int textStart = 0, textEnd = 0;
};

class LinkImageText : public engine::Text, public engine::IPointerClickHandler {
 public:
  static const std::regex& s_ImageRegex();
  static const std::regex& s_HrefRegex();

  // A picture the quad tags may name; refused when the picture is missing or
  // the name is taken. Shared by every label.
  static void RegisterSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite);
  // Empties the shared table (the static reset).
  static void ClearRegisteredSprites();

  // The text with its link and picture tags.
  void SetText(std::string text);
  const std::string& sourceText() const { return mSource; }
  // The shown text for a text with link tags; refills the link list.
  std::string GetOutputText(const std::string& text);

  // Rebuilds the geometry and updates the pictures.
  void SetVerticesDirty();
  void ForceRefreshImage() {}
  // Places and sizes the pictures on their placeholders.
  void ResizeImage();

  engine::UiEvent<std::string>& onHrefClick() { return m_OnHrefClick; }
  engine::Vec2 imgOffset{};

  const std::string& outputText() const { return m_OutputText; }
  const std::vector<HrefInfo>& hrefInfos() const { return m_HrefInfos; }
  // The pictures in tag order (pool entries beyond them are disabled).
  std::vector<engine::Image*> images() const;
  // Name of the first link with a box holding the local point; "" for none.
  std::string LinkAt(engine::Vec2 localPoint) const;

  void Update() override;
  void OnPointerClick(const engine::PointerEventData& data) override;
  std::string TypeName() const override { return "LinkImageText"; }

 protected:
  void ModifyGeometry(engine::TextGeometry& geometry) const override;

 private:
  struct Picture {
    std::string name;
    float size = 0;
    int textOffset = 0;  // byte offset of the tag in the shown text
    std::optional<engine::Vec2> centre;  // of its placeholder, local; none when not laid out
  };
  void UpdatePictures();

  std::string mSource;
  std::string m_OutputText;
  std::vector<engine::Ref<engine::Object>> m_ImagesPool;
  std::vector<int> m_ImagesVertexIndex;  // byte offsets of the quad tags in the shown text
  mutable std::vector<Picture> mPictures;
  mutable std::vector<HrefInfo> m_HrefInfos;
  engine::UiEvent<std::string> m_OnHrefClick{"LinkImageText.onHrefClick"};
  bool mPicturesDirty = false;
};
