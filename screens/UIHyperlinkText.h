#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "screens/Regex.h"

struct HyperlinkInfo {
  int StartIndex = 0;  // glyph positions in the stripped text, end excluded
  int EndIndex = 0;
  std::string RefValue;    // the address
  std::string InnerValue;  // the words
  std::vector<engine::Rect> BoxList;  // local rects, one per line the link spans
};

class UIHyperlinkText : public engine::Text,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
 public:
  // Single-line patterns: '.' matches line feeds too.
  static const std::regex& hrefRegex();
  static const std::regex& colorRegex();

  // The displayed text.
  void SetText(std::string txtvalue);
  // The link form of the text; switches link processing on.
  void Init(std::string txtvalue);
  // fixedText from the link form now (the rebuild does it too).
  void InitHyperlinkInfo();
  // The stripped text of a link form; refills the link list.
  std::string GetOutputText(const std::string& outputText) const;

  // Link colour; the pressed colour is red.
  engine::Color innerTextColor{0, 0, 1, 1};
  engine::Color curClickColor{1, 0, 0, 1};

  const std::vector<HyperlinkInfo>& hyperlinkInfoList() const { return mHyperlinkInfoList; }
  const std::string& fixedText() const { return mFixedText; }
  const std::string& fixValue() const { return mFixValue; }
  bool istartInit() const { return mIstartInit; }
  int curClickIndex() const { return mCurClickIndex; }
  // Index of the first link with a box holding the local point, -1 for none
  // (boxes are half-open: [x, x + width) by [y, y + height)). Rebuilds the
  // boxes first.
  int LinkAt(engine::Vec2 localPoint) const;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerClick(const engine::PointerEventData& data) override;
  std::string TypeName() const override { return "UIHyperlinkText"; }

  // Hands a link's address to the native page opener; only http, https and
  // mailto addresses go, anything else is refused with a log line. False
  // when refused.
  static bool OpenAddress(const std::string& url);

  // The boxes of the glyphs from vertex first to vertex end - 1 (four
  // vertices a glyph, top-left first): a glyph left of and below the one
  // before it starts a new box. With recolour set, those vertices take it.
  static std::vector<engine::Rect> FindBoxes(std::vector<engine::UIVertex>& vertices, int first, int end,
                                             const engine::Color* recolour);
  // Appends the underline of each box, textured with the dash of the label's font.
  static void AddUnderlines(const engine::Text& label, engine::TextGeometry& geometry,
                            const std::vector<engine::Rect>& boxes, engine::Color colour);

 protected:
  void ModifyGeometry(engine::TextGeometry& geometry) const override;

 private:
  bool LocalPoint(const engine::PointerEventData& data, engine::Vec2& local) const;

  mutable std::vector<HyperlinkInfo> mHyperlinkInfoList;
  mutable std::string mFixedText;
  bool mIstartInit = false;
  std::string mFixValue;
  int mCurClickIndex = -1;
};
