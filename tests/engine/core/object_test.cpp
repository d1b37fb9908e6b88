/*
 * Drives the object tree and its behaviour callbacks through a stepped world and checks which
 * callbacks come, and in what order. Recorder behaviours append "tag:callback" lines to a journal
 * owned by the running fixture, which they reach through a file-wide pointer. A lifecycle test
 * acts, calls Step to run a frame, then uses Take to compare the lines gathered since the last
 * Take. The remaining tests look at handles, paths, sibling order and transforms directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/support/World.h"

using namespace engine;

namespace {
// Set only between SetUp and TearDown of the fixture. While it is null, Recorder drops its notes,
// so a callback outside a test writes nowhere.
std::vector<std::string>* gJournal = nullptr;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag, int order = 0) : tag_(std::move(tag)), order_(order) {}
  int ExecutionOrder() const override { return order_; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

 private:
  void Note(const char* what) {
    if (gJournal) gJournal->push_back(tag_ + ":" + what);
  }
  std::string tag_;
  int order_;
};

class ObjectTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    gJournal = &journal;
  }
  void TearDown() override {
    // The world goes down first, while the journal can still be written to. Only then is the
    // pointer cleared, before the fixture and its vector are destroyed.
    WorldTest::TearDown();
    gJournal = nullptr;
  }
  // Empties the journal as it hands it over, so each expectation covers only the callbacks since
  // the previous Take.
  std::vector<std::string> Take() {
    auto out = journal;
    journal.clear();
    return out;
  }
  std::vector<std::string> journal;
};
}  // namespace

TEST_F(ObjectTest, LifecycleOrder) {
  Object* o = Object::Create("a");
  o->AddComponent<Recorder>("a");
  // Awake and OnEnable come from inside AddComponent because the object is active. Start waits for
  // the next step.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
  o->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
  Runtime::Get().SetApplicationPause(true);
  // Start is missing here on purpose: it runs once in a behaviour's life, while OnEnable comes
  // with each activation.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnEnable", "a:Pause"}));
  Object::Destroy(o);
  EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
  Step();
  // The doomed object still takes part in the frame that removes it: Update and LateUpdate first,
  // then OnDisable before OnDestroy.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(ObjectTest, InactiveObjectWakesOnActivation) {
  Object* parent = Object::Create("p");
  parent->SetActive(false);
  Object* child = Object::Create("c", parent);
  child->AddComponent<Recorder>("c");
  // The child itself was never switched off. An inactive parent is enough to hold back Awake.
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(ObjectTest, AddedDuringStepStartsNextStep) {
  struct Spawner : Behaviour {
    bool done = false;
    void Update() override {
      // Without this flag the second step would spawn another "late" and add its Awake and
      // OnEnable to the journal.
      if (done) return;
      done = true;
      Object::Create("late")->AddComponent<Recorder>("late");
    }
  };
  Object::Create("s")->AddComponent<Spawner>();
  Step();
  // The new behaviour wakes at once, in the middle of the Update pass, but gets no Start, Update
  // or LateUpdate in that same step.
  EXPECT_EQ(Take(), (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(ObjectTest, UpdateOrderByExecutionOrderThenCreation) {
  Object::Create("x")->AddComponent<Recorder>("b1", 5);
  Object::Create("y")->AddComponent<Recorder>("a1", -5);
  Object::Create("z")->AddComponent<Recorder>("b2", 5);
  Object::Create("w")->AddComponent<Recorder>("c", 0);
  Step();
  // The first step also journals the four Start calls; throwing them away leaves a plain frame to
  // compare.
  Take();
  Step();
  // Lower order runs first: -5, 0, 5. The two behaviours with 5 tie and keep creation order, b1
  // before b2. The whole Update pass ends before the first LateUpdate.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1:Update", "c:Update", "b1:Update", "b2:Update", "a1:LateUpdate",
                                              "c:LateUpdate", "b1:LateUpdate", "b2:LateUpdate"}));
}

TEST_F(ObjectTest, DeferredDestroyAndWeakHandles) {
  Object* root = Object::Create("root");
  Object* child = Object::Create("child", root);
  auto* rec = child->AddComponent<Recorder>("c");
  Ref<Object> childRef(child);
  Ref<Recorder> recRef(rec);
  // Only the root is destroyed; the child and its component must go with it.
  Object::Destroy(root);
  EXPECT_TRUE(childRef) << "still there until the end of the frame";
  Step();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(recRef.get(), nullptr);
  try {
    // Dereferencing an expired handle throws instead of yielding null as get() does, and the
    // message must still give the path although both objects are gone.
    childRef->name();
    FAIL() << "an absent handle must throw";
  } catch (const MissingObject& e) {
    EXPECT_NE(std::string(e.what()).find("root/child"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(Runtime::Get().Roots().empty());
}

TEST_F(ObjectTest, SlashPathFindAndSiblings) {
  Object* root = Object::Create("Loading");
  Object* image = Object::Create("Image", root);
  Object* inner = Object::Create("Image (1)", image);
  Object* text = Object::Create("Text", root);
  // Switched off so that the two searches differ: Find walks inactive children, FindByName passes
  // them over.
  text->SetActive(false);
  EXPECT_EQ(root->Find("Image/Image (1)"), inner);
  EXPECT_EQ(root->Find("Text"), text) << "inactive children are found too";
  EXPECT_EQ(root->Find("Image/Missing"), nullptr);
  EXPECT_EQ(root->Find(""), root);
  EXPECT_EQ(Object::FindByName("Image (1)"), inner);
  EXPECT_EQ(Object::FindByName("Text"), nullptr) << "find by name sees active objects only";
  EXPECT_EQ(Object::FindByName("Loading/Image/Image (1)"), inner);
  image->SetAsLastSibling();
  // The children were Image at 0 and Text at 1. Moving Image last shifts Text to 0 and leaves
  // Image at 1.
  EXPECT_EQ(root->child(1), image);
  EXPECT_EQ(image->GetSiblingIndex(), 1);
  image->SetSiblingIndex(0);
  EXPECT_EQ(root->child(0), image);
  EXPECT_EQ(inner->Path(), "Loading/Image/Image (1)");
}

TEST_F(ObjectTest, PersistentRootsSurviveSceneLoad) {
  Object* keep = Object::Create("keep");
  Object* inner = Object::Create("inner", keep);
  // The mark is set on a nested object, yet the test watches its root: the whole tree has to
  // survive.
  inner->DontDestroyOnLoad();
  Object* drop = Object::Create("drop");
  Ref<Object> keepRef(keep), dropRef(drop);
  Runtime::Get().LoadScene();
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
}

TEST_F(ObjectTest, FindComponentByType) {
  Object* a = Object::Create("a");
  Object* b = Object::Create("b", a);
  auto* r = b->AddComponent<Recorder>("r");
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), r);
  b->SetActive(false);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(true), r);
  // The search begins at the object itself, not at its parent, and finds the component although b
  // is inactive.
  EXPECT_EQ(b->GetComponentInParent<Recorder>(), r);
}

TEST_F(ObjectTest, ThrowingCallbackIsLoggedAndSkipped) {
  struct Thrower : Behaviour {
    int updates = 0;
    void Update() override {
      // Counted before the throw, so the total shows that the behaviour is called again in the
      // second step and not switched off after its first failure.
      ++updates;
      throw std::runtime_error("boom");
    }
  };
  LogCapture log;
  auto* t = Object::Create("t")->AddComponent<Thrower>();
  Object::Create("after")->AddComponent<Recorder>("after");
  Take();
  Step(2);
  EXPECT_EQ(t->updates, 2);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "boom"), 2);
  // Start, Update and LateUpdate in the first step plus Update and LateUpdate in the second make
  // five.
  EXPECT_EQ(journal.size(), 5u) << "later behaviours still run";
}

TEST_F(ObjectTest, ReparentKeepsWorldPosition) {
  Object* a = Object::Create("a");
  a->transform().SetLocalPosition({10, 20, 0});
  a->transform().SetLocalScale({2, 2, 1});
  Object* b = Object::Create("b");
  b->transform().SetLocalPosition({5, 5, 0});
  b->SetParent(a, true);
  Vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.y, 5, 1e-4);
  // World x 5 under a parent at 10 with scale 2 gives (5 - 10) / 2 = -2.5, and a world scale of 1
  // becomes 1 / 2 = 0.5.
  EXPECT_NEAR(b->transform().localPosition().x, -2.5f, 1e-4);
  EXPECT_NEAR(b->transform().localScale().x, 0.5f, 1e-4);
}
