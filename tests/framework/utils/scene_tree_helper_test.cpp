/*
 * Runs the SceneTreeHelper functions on a small tree in which two nodes share the name Target at
 * different depths. The lookup tests fix the search order, and the component and reparenting tests
 * then work on node E, the first of them reaching it by name through the same search.
 */
#include "framework/utils/SceneTreeHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/World.h"

namespace {

namespace sth = ZQGameFrameworkHelper::Tool::SceneTreeHelper;
using engine::Object;

// A fresh component has tag 0, which tells it from the instances tagged 1 and 2.
struct Marker : engine::Behaviour {
  int tag = 0;
};

class SceneTreeHelperTest : public testing_world::WorldTest {
 protected:
  // root / A / B / Target (first in depth order), root / D / Target, root / D / E
  void SetUp() override {
    WorldTest::SetUp();
    root = Object::Create("root");
    Object* a = Object::Create("A", root);
    Object* b = Object::Create("B", a);
    deepTarget = Object::Create("Target", b);
    Object* d = Object::Create("D", root);
    shallowTarget = Object::Create("Target", d);
    e = Object::Create("E", d);
  }
  Object* root = nullptr;
  Object* deepTarget = nullptr;
  Object* shallowTarget = nullptr;
  Object* e = nullptr;
};

TEST_F(SceneTreeHelperTest, FindsDepthFirstAfterTheParentsOwnLookup) {
  // A comes before D under root, so its whole branch is searched first and the deeper Target wins.
  EXPECT_EQ(sth::FindTheChildNode(root, "Target"), deepTarget);
  EXPECT_EQ(sth::FindTheChildNode(root, "D/Target"), shallowTarget);
  // Root has no child B, so its own lookup fails; the path matches only once the search has moved
  // down to A.
  EXPECT_EQ(sth::FindTheChildNode(root, "B/Target"), deepTarget);  // a path below a child
  EXPECT_EQ(sth::FindTheChildNode(root, "E"), e);
  EXPECT_EQ(sth::FindTheChildNode(root, "missing"), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(sth::FindTheChildNode(nullptr, "E"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(SceneTreeHelperTest, GetsAndReplacesComponentsOnTheChild) {
  EXPECT_EQ(sth::GetTheChildNodeComponetScripts<Marker>(root, "E"), nullptr);
  e->AddComponent<Marker>()->tag = 1;
  e->AddComponent<Marker>()->tag = 2;
  EXPECT_EQ(sth::GetTheChildNodeComponetScripts<Marker>(root, "E")->tag, 1);

  Marker* fresh = sth::AddChildNodeCompnent<Marker>(root, "E");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->tag, 0);
  // Both old markers are already out of the lookup before any frame has run; the check after
  // Step() covers the object's full component list.
  EXPECT_EQ(e->GetComponents<Marker>(), std::vector<Marker*>{fresh});
  Step();
  EXPECT_EQ(e->components().size(), 1u);
  EXPECT_EQ(sth::AddChildNodeCompnent<Marker>(root, "nobody"), nullptr);
}

TEST_F(SceneTreeHelperTest, ReparentsWithAnIdentityLocalTransform) {
  Object* parent = Object::Create("parent");
  // Offset and scale on the parent make the test strict: keeping E's world placement would leave
  // local values other than identity.
  parent->transform().SetLocalPosition({100, 50, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  e->transform().SetLocalPosition({5, 6, 0});
  e->transform().SetLocalScale({3, 3, 3});
  e->transform().SetLocalRotationZ(30);
  sth::AddChildNodeToParentNode(parent, e);
  EXPECT_EQ(e->parent(), parent);
  EXPECT_EQ(e->transform().localPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(e->transform().localScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(e->transform().localRotationZ(), 0);
}

}  // namespace
