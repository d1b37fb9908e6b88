#pragma once
// The daily leaderboard's list: at its first frame it fills a recycling list
// (the ScrollContent on its object) with the rows of the leaderboard cache.
#include <map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ScrollContent;

class ScrollMain : public engine::Behaviour {
 public:
  struct TempItem {
    engine::Ref<engine::Image> Medal;
    engine::Ref<engine::Text> IdTxt, NameTxt, ScoreTxt;
  };

  void Start() override;
  // Fills a row of the list with leaderboard row dataIndex.
  void onInitializeItem(engine::Object* row, int dataIndex);
  std::string TypeName() const override { return "ScrollMain"; }

 private:
  engine::Ref<ScrollContent> _scrollContent;
  std::map<const engine::Object*, TempItem> mTempItems;
};

// One leaderboard row as plain values (nothing makes one yet).
class ScrollItemData {
 public:
  ScrollItemData(int rank, std::string name, int score) : mRank(rank), mName(std::move(name)), mScore(score) {}
  int Rank() const { return mRank; }
  const std::string& Name() const { return mName; }
  int Score() const { return mScore; }

 private:
  int mRank;
  std::string mName;
  int mScore;
};
