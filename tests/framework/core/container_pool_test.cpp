/*
 * Checks ListPool and DicPool against the same rules by running each typed test once per pool. A
 * pool keeps two static lists side by side: the containers it made, and a flag per container that
 * is true while it is handed out. CreateArray takes the first slot whose flag is false or adds a
 * new one, and DeleteArray finds the container by identity, empties it and clears the flag. As the
 * lists are static, each test counts on finding them empty when it starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/DicPool.h"
#include "framework/core/ListPool.h"
#include "tests/support/World.h"

namespace {
// Both pools, with a way to put something into their container.
struct Lists {
  using Pool = ListPool<int>;
  static void Fill(std::vector<int>& c, int n) {
    for (int i = 0; i < n; ++i) c.push_back(i);
  }
};
struct Dictionaries {
  using Pool = DicPool<int, int>;
  // Uses distinct keys, so that n calls for n entries, as in the list version.
  static void Fill(std::unordered_map<int, int>& c, int n) {
    for (int i = 0; i < n; ++i) c[i] = i;
  }
};

template <class Kind>
class ContainerPoolTest : public testing_world::WorldTest {
 protected:
  using Pool = typename Kind::Pool;
  static std::vector<bool> Flags() { return Pool::mListBools; }
};
using Kinds = ::testing::Types<Lists, Dictionaries>;
TYPED_TEST_SUITE(ContainerPoolTest, Kinds);
}  // namespace

TYPED_TEST(ContainerPoolTest, FreshPoolHandsOutAnEmptyRecordedContainer) {
  using Pool = typename TestFixture::Pool;
  auto a = Pool::CreateArray();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->empty());
  ASSERT_EQ(Pool::mListObjects.size(), 1u);
  EXPECT_EQ(Pool::mListObjects[0], a);
  EXPECT_EQ(this->Flags(), std::vector<bool>{true});
}

TYPED_TEST(ContainerPoolTest, GivenBackContainerIsReusedEmptyEvenIfFilled) {
  using Pool = typename TestFixture::Pool;
  auto a = Pool::CreateArray();
  TypeParam::Fill(*a, 3);
  Pool::DeleteArray(a);
  EXPECT_TRUE(a->empty());
  EXPECT_EQ(this->Flags(), std::vector<bool>{false});

  // Filled again while free (a caller breaking the rules): still handed out empty.
  TypeParam::Fill(*a, 2);
  // The two entries added after the return are gone again, so the container is cleared on hand-out
  // as well as on return.
  auto b = Pool::CreateArray();
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->empty());
  EXPECT_EQ(Pool::mListObjects.size(), 1u);
}

TYPED_TEST(ContainerPoolTest, FirstFreeSlotIsHandedOut) {
  using Pool = typename TestFixture::Pool;
  auto a = Pool::CreateArray();
  auto b = Pool::CreateArray();
  auto c = Pool::CreateArray();
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  Pool::DeleteArray(b);
  EXPECT_EQ(this->Flags(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Pool::CreateArray(), b);
  EXPECT_EQ(this->Flags(), (std::vector<bool>{true, true, true}));
  // With none free, a fourth is made.
  auto d = Pool::CreateArray();
  EXPECT_EQ(Pool::mListObjects.size(), 4u);
  EXPECT_EQ(Pool::mListObjects[3], d);
}

TYPED_TEST(ContainerPoolTest, ForeignContainerIsIgnoredByIdentity) {
  using Pool = typename TestFixture::Pool;
  auto mine = Pool::CreateArray();
  TypeParam::Fill(*mine, 2);
  // Equal in content to a pooled one, but not one of the pool's own.
  auto foreign = std::make_shared<typename decltype(mine)::element_type>(*mine);
  Pool::DeleteArray(foreign);
  Pool::DeleteArray(nullptr);
  EXPECT_EQ(foreign->size(), 2u);
  EXPECT_EQ(mine->size(), 2u);
  EXPECT_EQ(this->Flags(), std::vector<bool>{true});
  EXPECT_EQ(Pool::mListObjects.size(), 1u);
}

TYPED_TEST(ContainerPoolTest, UnequalListsStopPoolingInsteadOfGuessing) {
  using Pool = typename TestFixture::Pool;
  auto a = Pool::CreateArray();
  // Now there are two flags for one container. Searching the flags alone would pick index 1, where
  // no container exists.
  Pool::mListBools.push_back(false);  // the lists no longer match

  auto loose = Pool::CreateArray();
  EXPECT_NE(loose, a);
  EXPECT_EQ(Pool::mListObjects.size(), 1u);
  TypeParam::Fill(*a, 1);
  Pool::DeleteArray(a);
  EXPECT_EQ(a->size(), 1u);  // ignored
}

TYPED_TEST(ContainerPoolTest, MissingContainerInFirstFreeSlotMakesANewOne) {
  using Pool = typename TestFixture::Pool;
  auto a = Pool::CreateArray();
  auto b = Pool::CreateArray();
  Pool::DeleteArray(a);
  Pool::DeleteArray(b);
  // Both flags are false here, but slot 0 holds nothing.
  Pool::mListObjects[0] = nullptr;

  auto c = Pool::CreateArray();
  EXPECT_NE(c, b);  // the free second slot is not reached
  EXPECT_EQ(Pool::mListObjects.size(), 3u);
  // The new container went to the end as the third entry, and slot 0 keeps its false flag.
  EXPECT_EQ(this->Flags(), (std::vector<bool>{false, false, true}));
}
