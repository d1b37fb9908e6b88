/*
 * Checks EventCenter, which keeps one chain of callbacks per event and calls them in the order
 * they were added. The first listener fixes the argument types for its event; adding, removing or
 * broadcasting with other types throws a runtime_error whose text is compared in full. Once the
 * last listener is removed the event is forgotten, so its next listener may have a different type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/EventCenter.h"
#include "tests/support/World.h"

namespace {
class EventCenterTest : public testing_world::WorldTest {
 protected:
  std::vector<std::string> heard;
};

// Catches only runtime_error, so an exception of another kind escapes and fails the test. The
// fallback text matches none of the expected messages.
std::string MessageOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "<no exception>";
}

constexpr auto kShow = EventListenerType::ShowText;
}  // namespace

TEST_F(EventCenterTest, ListenersHearBroadcastsUntilRemoved) {
  CallBack<std::string> first([this](std::string s) { heard.push_back("first " + s); });
  CallBack<std::string> second([this](std::string s) { heard.push_back("second " + s); });
  EventCenter::AddListener(kShow, first);
  EventCenter::AddListener(kShow, second);
  // The type is spelled out because a literal is not a std::string, and the argument types must
  // match the listener's exactly.
  EventCenter::Broadcast<std::string>(kShow, "hello");
  EXPECT_EQ(heard, (std::vector<std::string>{"first hello", "second hello"}));

  EventCenter::RemoveListener(kShow, first);
  EventCenter::Broadcast<std::string>(kShow, "again");
  EXPECT_EQ(heard.back(), "second again");
  EXPECT_EQ(heard.size(), 3u);

  // The last listener gone, the event is gone: broadcasting does nothing, removing fails.
  EventCenter::RemoveListener(kShow, second);
  EventCenter::Broadcast<std::string>(kShow, "nobody");
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(MessageOf([&] { EventCenter::RemoveListener(kShow, second); }), "移除监听错误：没有事件码ShowText");
}

TEST_F(EventCenterTest, CarriesNoneToFiveArguments) {
  int total = 0;
  CallBack<> none([&total] { total += 1; });
  EventCenter::AddListener(kShow, none);
  EventCenter::Broadcast(kShow);
  // Without this removal the event would still be bound to CallBack<>, and adding the
  // five-argument listener would throw.
  EventCenter::RemoveListener(kShow, none);

  CallBack<int, int, int, int, int> five([&total](int a, int b, int c, int d, int e) { total += a + b + c + d + e; });
  EventCenter::AddListener(kShow, five);
  EventCenter::Broadcast(kShow, 10, 20, 30, 40, 50);
  // 1 from the call without arguments plus 10+20+30+40+50 = 151.
  EXPECT_EQ(total, 151);
}

TEST_F(EventCenterTest, MismatchedDelegatesFailWithTheirMessages) {
  CallBack<int> number([](int) {});
  CallBack<> plain([] {});
  EventCenter::AddListener(kShow, number);

  EXPECT_EQ(MessageOf([&] { EventCenter::AddListener(kShow, plain); }),
            "尝试为事件ShowText添加不同类型的委托，当前事件所对应的委托是CallBack<int>，要添加的委托类型为CallBack<>");
  EXPECT_EQ(MessageOf([&] { EventCenter::RemoveListener(kShow, plain); }),
            "移除监听错误：尝试为事件ShowText移除不同类型的委托，当前委托类型为CallBack<int>，要移除的委托类型为CallBack<>");
  EXPECT_EQ(MessageOf([&] { EventCenter::Broadcast(kShow); }), "广播事件错误：事件ShowText对应委托具有不同的类型");
  // 1L is a long: it is not converted to the int that the listener takes.
  EXPECT_EQ(MessageOf([&] { EventCenter::Broadcast(kShow, 1L); }), "广播事件错误：事件ShowText对应委托具有不同的类型");
}

TEST_F(EventCenterTest, EntryWithoutDelegateFailsRemoveAndBroadcast) {
  EventCenter::AddListener(kShow, CallBack<int>{});  // an empty callback leaves the entry empty
  // The event has an entry, so the message speaks of an absent delegate and not of an unknown
  // event.
  EXPECT_EQ(MessageOf([&] { EventCenter::RemoveListener(kShow, CallBack<int>{}); }),
            "移除监听错误：事件ShowText没有对应的委托");
  EXPECT_EQ(MessageOf([&] { EventCenter::Broadcast(kShow, 1); }), "广播事件错误：事件ShowText对应委托具有不同的类型");
  // Any delegate type may fill an empty entry.
  int got = 0;
  EventCenter::AddListener(kShow, CallBack<int>([&got](int v) { got = v; }));
  EventCenter::Broadcast(kShow, 7);
  EXPECT_EQ(got, 7);
}
