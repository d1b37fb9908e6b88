// The recycling list on a real scroll view: the window of rows and its pool
// order, the geometry of both axes, jumps (also straight to either end),
// inserting and removing rows, and that no more row objects are ever made
// than one window holds; and the panel drag's snap back into its parent.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/ui/ScrollRect.h"
#include "screens/ScrollList/MyScrollRect.h"
#include "screens/ScrollList/ScrollContent.h"
#include "screens/ScrollList/ScrollItem.h"
#include "tests/support_ui/UiTest.h"

namespace {

struct ListSpec {
  ScrollDir dir = ScrollDir::Vertical;
  int perLine = 1;
  float width = 200, height = 200, widthSpace = 0, heightSpace = 0;
  int viewCount = 5;
  engine::Vec2 viewSize{200, 1000};
};

class RecyclingList : public testing_world::UiTest {
 protected:
  // A list of rows rows; the callback records what each row object shows.
  ScrollContent* Make(const ListSpec& spec, int rows, int defShowIndex = 0) {
    row_ = engine::Template::Parse(
        R"({"name": "Row", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [10, 10]})", "Row", "");
    engine::Object* view = Box("List", {0, 0}, spec.viewSize);
    view->SetActive(false);
    content_ = engine::Object::Create("Content", view);
    engine::Transform& t = content_->transform();
    t.SetAnchors({0, 1}, {0, 1});
    t.SetPivot({0, 1});
    t.SetSizeDelta(spec.viewSize);
    auto* rect = view->AddComponent<engine::ScrollRect>();
    rect->content = content_;
    rect->movementType = engine::ScrollRect::MovementType::Unrestricted;
    rect->inertia = false;
    auto* list = view->AddComponent<ScrollContent>();
    list->MaxPerLine = spec.perLine;
    list->CellWidth = spec.width;
    list->CellHeight = spec.height;
    list->CellWidthSpace = spec.widthSpace;
    list->CellHeightSpace = spec.heightSpace;
    list->MyScrollDir = spec.dir;
    list->MyScrollContent = content_;
    list->ItemTemplate = row_;
    list->ViewCount = spec.viewCount;
    view->SetActive(true);
    list->OnInitializeItem = [this](engine::Object* row, int index) {
      shows_[row] = index;
      fills_.push_back(index);
    };
    list->InitContent(rows, defShowIndex);
    Step();
    return list;
  }
  // Data indexes of the live rows, sorted.
  static std::set<int> Live(const ScrollContent& list) {
    std::set<int> out;
    for (const ScrollItem* item : list.liveItems()) out.insert(item->Index());
    return out;
  }
  static std::set<int> Range(int from, int to) {
    std::set<int> out;
    for (int i = from; i < to; ++i) out.insert(i);
    return out;
  }
  engine::Object* RowShowing(const ScrollContent& list, int index) {
    for (const ScrollItem* item : list.liveItems())
      if (item->Index() == index) return item->object();
    return nullptr;
  }
  void ScrollContentTo(engine::Vec2 anchored) {
    content_->transform().SetAnchoredPosition(anchored);
    Step();
  }

  std::shared_ptr<engine::Template> row_;
  engine::Object* content_ = nullptr;
  std::map<engine::Object*, int> shows_;
  std::vector<int> fills_;
};

TEST_F(RecyclingList, TwentyFiveRowsKeepAWindowOfFiveAndReuseThePoolOldestFirst) {
  ScrollContent& list = *Make({}, 25);
  EXPECT_EQ(Live(list), Range(0, 5));
  for (int i = 0; i < 5; ++i) {
    engine::Object* row = RowShowing(list, i);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->transform().localPosition().y, -200.0f * static_cast<float>(i));
    EXPECT_EQ(row->name(), std::to_string(i));
  }
  EXPECT_EQ(content_->transform().size().y, 5000);
  engine::Object* was0 = RowShowing(list, 0);
  engine::Object* was1 = RowShowing(list, 1);

  ScrollContentTo({0, 450});
  EXPECT_EQ(list.curScrollPerLineIndex(), 2);
  EXPECT_EQ(Live(list), Range(2, 7));
  // Rows leave the window last first (1, then 0) and the pool gives its oldest first.
  EXPECT_EQ(RowShowing(list, 5), was1);
  EXPECT_EQ(RowShowing(list, 6), was0);
  EXPECT_EQ(shows_[was1], 5);
  EXPECT_EQ(list.createdCount(), 5);
  EXPECT_TRUE(list.pooledItems().empty());
}

TEST_F(RecyclingList, GeometryOfBothAxes) {
  struct Case {
    const char* name;
    ListSpec spec;
    int rows;
    int probe;
    engine::Vec3 at;
    engine::Vec2 contentSize;
  };
  const Case cases[] = {
      // 3 per line, 7 rows: 3 lines, row 4 in column 1 of line 1.
      {"vertical 3 per line", {ScrollDir::Vertical, 3, 100, 150, 10, 20, 5, {330, 1000}}, 7, 4, {110, -170, 0},
       {330, 150 * 3 + 20 * 2}},
      // Horizontal: lines run across, rows of a line down.
      {"horizontal 2 per line", {ScrollDir::Horizontal, 2, 100, 150, 10, 20, 5, {1000, 320}}, 7, 5, {220, -170, 0},
       {100 * 4 + 10 * 3, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollContent& list = *Make(c.spec, c.rows);
    EXPECT_EQ(list.GetLocalPositionByIndex(c.probe), c.at);
    ASSERT_TRUE(RowShowing(list, c.probe));
    EXPECT_EQ(RowShowing(list, c.probe)->transform().localPosition(), c.at);
    EXPECT_EQ(content_->transform().size(), c.contentSize);
    const engine::ScrollRect& rect = *list.scrollRect();
    EXPECT_EQ(rect.vertical, c.spec.dir == ScrollDir::Vertical);
    EXPECT_EQ(rect.horizontal, c.spec.dir == ScrollDir::Horizontal);
    engine::Object::DestroyImmediate(list.object());
  }
}

TEST_F(RecyclingList, JumpsStopAtTheLastFullPageAndFollowTheAxis) {
  ScrollContent& down = *Make({}, 25, 40);
  EXPECT_EQ(content_->transform().anchoredPosition().y, 200.0f * 20);
  EXPECT_EQ(Live(down), Range(20, 25));
  engine::Object::DestroyImmediate(down.object());

  ScrollContent& few = *Make({}, 3, 2);
  EXPECT_EQ(content_->transform().anchoredPosition().y, 0);
  EXPECT_EQ(Live(few), Range(0, 3));
  engine::Object::DestroyImmediate(few.object());

  ListSpec across;
  across.dir = ScrollDir::Horizontal;
  across.perLine = 2;
  across.viewSize = {1000, 400};
  ScrollContent& side = *Make(across, 40);
  side.GotoItem(9);
  EXPECT_EQ(content_->transform().anchoredPosition().x, -200.0f * 4);
  EXPECT_EQ(Live(side), Range(8, 18));
}

TEST_F(RecyclingList, AJumpStraightToEitherEndRefreshesTheWindow) {
  ScrollContent& list = *Make({}, 25);
  engine::ScrollRect& rect = *list.scrollRect();
  ScrollContentTo({0, 2000});
  ASSERT_EQ(Live(list), Range(10, 15));

  rect.SetVerticalNormalizedPosition(1);  // the top
  Step();
  EXPECT_EQ(Live(list), Range(0, 5));

  rect.SetVerticalNormalizedPosition(0);  // the bottom
  Step();
  EXPECT_EQ(Live(list), Range(20, 25));

  // Pulled past the top (an elastic overshoot) the window stays at the top.
  ScrollContentTo({0, -150});
  EXPECT_EQ(Live(list), Range(0, 5));
}

TEST_F(RecyclingList, InsertingAndRemovingRowsRefillsTheWindow) {
  std::vector<std::string> data;
  for (int i = 0; i < 10; ++i) data.push_back("d" + std::to_string(i));
  ScrollContent& list = *Make({}, 10);
  std::map<engine::Object*, std::string> shown;
  list.OnInitializeItem = [&](engine::Object* row, int index) { shown[row] = data[static_cast<size_t>(index)]; };
  auto visible = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i) out.push_back(RowShowing(list, i) ? shown[RowShowing(list, i)] : "-");
    return out;
  };

  data.erase(data.begin() + 2);
  list.DelItem(2);
  EXPECT_EQ(list.dataCount(), 9);
  EXPECT_EQ(content_->transform().size().y, 1800);
  EXPECT_EQ(visible(), (std::vector<std::string>{"", "", "d3", "d4", "d5"}));  // rows 0 and 1 keep their fill
  EXPECT_EQ(Live(list), Range(0, 5));

  data.insert(data.begin() + 1, "new");
  list.AddItem(1);
  EXPECT_EQ(list.dataCount(), 10);
  EXPECT_EQ(visible()[1], "new");
  EXPECT_EQ(visible()[2], "d1");

  // Out-of-range indexes change nothing.
  list.AddItem(11);
  list.DelItem(10);
  list.DelItem(-1);
  EXPECT_EQ(list.dataCount(), 10);

  list.SetDataCount(30);
  EXPECT_EQ(content_->transform().size().y, 6000);
  EXPECT_EQ(list.createdCount(), 5);
}

TEST_F(RecyclingList, ARemovedRowShowingTheTailIsPooledOrDestroyed) {
  // The window holds every row: the removed row's object goes.
  ScrollContent& whole = *Make({}, 5);
  whole.DelItem(4);
  EXPECT_EQ(Live(whole), Range(0, 4));
  EXPECT_TRUE(whole.pooledItems().empty());
  engine::Object::DestroyImmediate(whole.object());

  // More data than live rows: it is pooled and comes back for the next row.
  ScrollContent& longer = *Make({}, 9);
  engine::Object* third = RowShowing(longer, 2);
  longer.DelItem(2);
  EXPECT_EQ(Live(longer), Range(0, 5));
  EXPECT_EQ(RowShowing(longer, 4), third);
  EXPECT_EQ(longer.createdCount(), 5);
}

TEST_F(RecyclingList, ScrollingALongListNeverMakesMoreRowsThanOneWindow) {
  ListSpec spec;
  spec.perLine = 3;
  spec.viewCount = 6;
  spec.viewSize = {600, 1000};
  ScrollContent& list = *Make(spec, 100);
  for (float y = 0; y <= 200.0f * 34; y += 37) {
    ScrollContentTo({0, y});
    ASSERT_LE(list.liveItems().size() + list.pooledItems().size(), 18u) << y;
  }
  for (float y = 200.0f * 34; y >= 0; y -= 173) ScrollContentTo({0, y});
  EXPECT_LE(list.createdCount(), 18);
  EXPECT_EQ(Live(list), Range(0, 18));
}

TEST_F(RecyclingList, BadSetUpsChangeNothing) {
  ScrollContent& empty = *Make({}, 0);
  EXPECT_EQ(empty.dataCount(), 0);
  EXPECT_TRUE(empty.liveItems().empty());
  EXPECT_EQ(empty.curScrollPerLineIndex(), -1);
  empty.ItemTemplate.reset();
  empty.InitContent(10, 0);  // logged: no template
  EXPECT_EQ(empty.dataCount(), 0);
  EXPECT_FALSE(empty.AddChild(nullptr, content_));

  // A template that says 0 rows a line or no cell size still gives a list.
  ListSpec odd;
  odd.perLine = 0;
  odd.height = 0;
  ScrollContent& flat = *Make(odd, 4);
  EXPECT_EQ(Live(flat), Range(0, 4));
  EXPECT_EQ(flat.GetLocalPositionByIndex(3), (engine::Vec3{0, 0, 0}));
}

TEST_F(RecyclingList, APanelLetGoOutsideItsParentSnapsBack) {
  struct Case {
    float y, expected;
  };
  // Parent 1000 high, panel 1600: it rests between 500 and 1100.
  for (const Case c : {Case{100, 500}, Case{1500, 1100}, Case{800, 800}}) {
    SCOPED_TRACE(c.y);
    engine::Object* parent = Box("Holder", {0, 0}, {400, 1000});
    engine::Object* panel = Box("Panel", {0, 0}, {400, 1600}, parent);
    auto* drag = panel->AddComponent<MyScrollRect>();
    engine::Vec3 p = panel->transform().localPosition();
    p.y = c.y;
    panel->transform().SetLocalPosition(p);
    drag->OnEndDrag({});
    Step(13);  // 0.2 s and the frame it starts in
    EXPECT_NEAR(panel->transform().localPosition().y, c.expected, 1e-3f);
    engine::Object::DestroyImmediate(parent);
  }
}

}  // namespace
