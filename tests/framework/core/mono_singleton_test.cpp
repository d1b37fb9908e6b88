/*
 * Checks the life cycle of three singleton component bases: creation on first use, the shared
 * persistent parent, duplicates, scene-placed instances and replacement after destruction. Small
 * test classes count their Init calls, and the tests compare that count with the object tree held
 * by the runtime. Destruction takes effect at the end of a frame, so tests call Step before they
 * check that an object has gone. The counters are static and have to be zeroed before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/StaticResets.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/ZQSDKMonoSingleton.h"
#include "tests/support/World.h"

using engine::Object;
using engine::Ref;

namespace {
// Counts Init calls per class; reset by the fixture.
template <class Self, template <class> class Base>
class Counted : public Base<Self> {
 public:
  // A static of a template exists once per instantiation, and Self makes each class its own
  // instantiation, so the three counters never mix.
  static inline int inits = 0;

 protected:
  // Overrides the hook of the singleton base, so the count shows how often the base ran it.
  void Init() override { ++inits; }
};

class GameThing : public Counted<GameThing, GameFrameWork::MonoSingleton> {};
class FrameworkThing : public Counted<FrameworkThing, ZQGameFramework::Core::MonoSingleton> {};
class SdkThing : public Counted<SdkThing, ZENQUIL::ZQSDKFramework::ZQSDKMonoSingleton> {};

// Exact name match among the root objects; a result of 2 would reveal a second parent created
// beside the first.
int RootsNamed(const std::string& name) {
  int n = 0;
  for (Object* r : engine::Runtime::Get().Roots())
    if (r->name() == name) ++n;
  return n;
}

class MonoSingletonTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Statics outlive the fixture, so without this line counts from an earlier test would leak
    // into the next.
    GameThing::inits = FrameworkThing::inits = SdkThing::inits = 0;
  }
};
}  // namespace

TEST_F(MonoSingletonTest, FirstUseCreatesNamedObjectUnderPersistentRootAndInitsOnce) {
  // Must neither fail nor create an instance as a side effect; the empty root list below shows
  // that.
  GameThing::DestroyInstance();  // nothing to destroy yet
  EXPECT_FALSE(GameThing::HasInstance());
  EXPECT_TRUE(engine::Runtime::Get().Roots().empty());
  GameThing* a = GameThing::GetInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(GameThing::inits, 1);
  EXPECT_EQ(a->object()->name(), "GameThing");
  ASSERT_NE(a->object()->parent(), nullptr);
  EXPECT_EQ(a->object()->parent()->name(), "MonoSingleton");
  EXPECT_TRUE(a->object()->parent()->persistent());

  // Taken after creation, so the later comparison shows that repeated access adds no further root.
  size_t roots = engine::Runtime::Get().Roots().size();
  EXPECT_EQ(GameThing::GetInstance(), a);
  EXPECT_EQ(GameThing::Instance(), a);
  EXPECT_TRUE(GameThing::HasInstance());
  EXPECT_EQ(GameThing::inits, 1);
  EXPECT_EQ(engine::Runtime::Get().Roots().size(), roots);

  // It survives a scene load.
  engine::Runtime::Get().LoadScene();
  // The parent is persistent, so the scene load leaves the instance alone and the same pointer
  // comes back.
  EXPECT_EQ(GameThing::GetInstance(), a);
}

// The game and framework bases are separate templates, yet they find the same parent by name,
// which therefore has two children. The SDK base keeps a parent with a different name.
TEST_F(MonoSingletonTest, GameAndFrameworkCopiesShareOneRootSdkCopyHasItsOwn) {
  Object* gameRoot = GameThing::GetInstance()->object()->parent();
  Object* frameworkRoot = FrameworkThing::GetInstance()->object()->parent();
  Object* sdkRoot = SdkThing::GetInstance()->object()->parent();
  EXPECT_EQ(gameRoot, frameworkRoot);
  EXPECT_EQ(RootsNamed("MonoSingleton"), 1);
  ASSERT_NE(sdkRoot, nullptr);
  EXPECT_NE(sdkRoot, gameRoot);
  EXPECT_EQ(sdkRoot->name(), "ZQSDKMonoSingleton");
  EXPECT_TRUE(sdkRoot->persistent());
  EXPECT_EQ(gameRoot->childCount(), 2);
}

TEST_F(MonoSingletonTest, DuplicateRunsInitAndGoesAtFrameEndLeavingRegistration) {
  GameThing* a = GameThing::GetInstance();
  // A Ref turns false once its object is destroyed, so it can be tested after the step; a raw
  // pointer would dangle there.
  Ref<Object> dupObject = Object::Create("Duplicate");
  dupObject->AddComponent<GameThing>();
  // The duplicate still runs Init, so the count reaches 2 although only the first instance stays
  // registered.
  EXPECT_EQ(GameThing::inits, 2);
  EXPECT_TRUE(dupObject->IsPendingDestroy());
  EXPECT_EQ(GameThing::GetInstance(), a);

  Step();
  EXPECT_FALSE(dupObject);  // removed at the end of the frame
  // The duplicate's destruction must not clear the registration, which belongs to the first
  // instance.
  EXPECT_TRUE(GameThing::HasInstance());
  EXPECT_EQ(GameThing::GetInstance(), a);
  EXPECT_EQ(GameThing::inits, 2);
}

TEST_F(MonoSingletonTest, ScenePlacedInstanceIsFoundAndStaysWhereItIs) {
  // Placed by code, and placed while awake is held as a template is built:
  // GetInstance finds it by type before its Awake runs.
  for (bool awakeHeld : {false, true}) {
    SCOPED_TRACE(awakeHeld ? "awake held" : "awake at once");
    // The second round needs a fresh world and cleared statics; otherwise the instance from the
    // first round would still be registered and the new one would count as a duplicate.
    engine::Runtime::Get().Reset();
    engine::StaticResets::ResetAll();
    GameThing::inits = 0;

    Object* scene = Object::Create("Scene");
    Object* holder = Object::Create("Holder", scene);
    GameThing* placed = nullptr;
    {
      // The optional lets one block serve both rounds: the hold exists only when emplaced and ends
      // at the closing brace, before the checks below.
      std::optional<engine::AwakeHold> hold;
      if (awakeHeld) hold.emplace();
      placed = holder->AddComponent<GameThing>();
      if (awakeHeld) {
        EXPECT_EQ(GameThing::GetInstance(), placed);
        EXPECT_EQ(GameThing::inits, 0);  // Awake waits for the hold
      }
    }
    EXPECT_EQ(GameThing::GetInstance(), placed);
    // One Init in both rounds: at once without the hold, or on its release with it. The earlier
    // GetInstance under the hold must not have caused an additional one.
    EXPECT_EQ(GameThing::inits, 1);
    EXPECT_EQ(placed->object()->parent(), scene);
    // Finding a placed instance must not create the shared parent or move the object under it.
    EXPECT_EQ(RootsNamed("MonoSingleton"), 0);
  }
}

TEST_F(MonoSingletonTest, EndedInstanceIsReplacedByAFreshOne) {
  // The last entry bypasses the singleton's own methods, so the registration also has to notice
  // when its object is destroyed from outside.
  const std::pair<const char*, std::function<void(GameThing*)>> ways[] = {
      {"DestroyInstance", [](GameThing*) { GameThing::DestroyInstance(); }},
      {"ClearDestroy", [](GameThing*) { GameThing::ClearDestroy(); }},
      {"DestroySelf", [](GameThing* a) { a->DestroySelf(); }},
      {"object destroyed", [](GameThing* a) { Object::Destroy(a->object()); }},
  };
  for (auto& [name, end] : ways) {
    SCOPED_TRACE(name);
    GameThing::inits = 0;
    GameThing* a = GameThing::GetInstance();
    Ref<Object> aObject = a->object();
    end(a);
    // Destruction is completed at the end of the frame, so the Ref is checked only after this.
    Step();
    EXPECT_FALSE(aObject);
    EXPECT_FALSE(GameThing::HasInstance());

    GameThing* b = GameThing::GetInstance();
    // One Init for the ended instance and one for its replacement.
    EXPECT_EQ(GameThing::inits, 2);
    EXPECT_EQ(b->object()->parent()->name(), "MonoSingleton");
    // The parent outlives its child and is used again, so there is still just one.
    EXPECT_EQ(RootsNamed("MonoSingleton"), 1);
    // Leaves nothing registered, so the next way starts by creating its own instance.
    GameThing::DestroyInstance();
    Step();
  }
}
