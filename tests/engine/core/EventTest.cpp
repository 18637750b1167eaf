/*
 * Pins down what an Event does when its listeners change under it. A parameterised suite puts
 * three logging listeners on one event, lets the first change the list in the middle of a call,
 * and compares the log of that call and of the next. The other tests cover the live count, calls
 * that copy no listener, an event whose owner is copied, and subscriptions that remove their
 * listener when they end. The listeners write to locals captured by reference, so the counts and
 * logs can be read straight after Invoke returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine::test {
namespace {

/// Three listeners "a", "b", "c" on one event; `during` runs inside a's call.
struct Listeners {
  Event<> event;
  std::vector<std::string> calls;
  // What Add returned for "a", "b" and "c", in that order; a case passes one of them to Remove.
  int ids[3] = {};
};

struct ChangeCase {
  const char* name;
  std::function<void(Listeners&)> during;
  // firstCall is the log of the call in which the change happens, secondCall that of the next,
  // undisturbed call.
  std::vector<std::string> firstCall, secondCall;
};

// GoogleTest finds this overload by argument lookup and shows the case's name in its output, not
// the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class EventChangedDuringACall : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(EventChangedDuringACall, RemovedListenersAreNotCalledAddedOnesWait) {
  Listeners l;
  bool changed = false;
  l.ids[0] = l.event.Add([&] {
    l.calls.push_back("a");
    if (!changed) {
      // Set before the change runs, because a change may invoke the event again and come back into
      // this listener. Set afterwards, the nested call would make the change again, without end.
      changed = true;
      GetParam().during(l);
    }
  });
  l.ids[1] = l.event.Add([&] { l.calls.push_back("b"); });
  l.ids[2] = l.event.Add([&] { l.calls.push_back("c"); });
  l.event.Invoke();
  EXPECT_EQ(l.calls, GetParam().firstCall);
  l.calls.clear();
  l.event.Invoke();
  EXPECT_EQ(l.calls, GetParam().secondCall);
}

// The expected lists follow two rules: a removal counts at once, even for listeners the running
// call has not reached, while an addition waits for the next call. So after RemoveAll "a" is
// logged alone, and an added "d" first shows in the second call.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventChangedDuringACall,
    ::testing::Values(
        ChangeCase{"removesALaterOne", [](Listeners& l) { l.event.Remove(l.ids[1]); }, {"a", "c"}, {"a", "c"}},
        ChangeCase{"removesItself", [](Listeners& l) { l.event.Remove(l.ids[0]); }, {"a", "b", "c"}, {"b", "c"}},
        ChangeCase{"removesAll", [](Listeners& l) { l.event.RemoveAll(); }, {"a"}, {}},
        ChangeCase{"addsOne",
                   [](Listeners& l) { l.event.Add([&l] { l.calls.push_back("d"); }); },
                   {"a", "b", "c"},
                   {"a", "b", "c", "d"}},
        ChangeCase{"addsOneAndRemovesIt",
                   [](Listeners& l) { l.event.Remove(l.event.Add([&l] { l.calls.push_back("d"); })); },
                   {"a", "b", "c"},
                   {"a", "b", "c"}},
        ChangeCase{"callsItselfAgainAndRemovesALaterOne",
                   [](Listeners& l) {
                     // With "c" gone, the outer call logs "a", the nested one logs "a" and "b",
                     // and the outer one then goes on to "b", which gives a, a, b, b.
                     l.event.Remove(l.ids[2]);
                     l.event.Invoke();  // a nested call: "a" again (no change the second time), then "b"
                   },
                   {"a", "a", "b", "b"},
                   {"a", "b"}}));

TEST(Event, CountsOnlyLiveListenersEvenMidCall) {
  Event<int> event;
  // Starts at a value no count can have, so a listener that never ran would fail the check on
  // seen.
  int seen = -1;
  int self = 0;
  // The id is captured by reference because it is known only once Add has returned.
  self = event.Add([&](int) {
    event.Remove(self);
    seen = event.Count();
  });
  event.Add([](int) {});
  event.Invoke(1);
  // Two listeners were added, and the running one has just removed itself. It is no longer
  // counted, although its call has not ended.
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(event.Count(), 1);
}

/// A listener that counts how often it is copied.
struct CopyCounter {
  int* copies;
  int* calls;
  CopyCounter(int* c, int* n) : copies(c), calls(n) {}
  // Only this constructor raises the count; a move leaves it alone.
  CopyCounter(const CopyCounter& o) : copies(o.copies), calls(o.calls) { ++*copies; }
  CopyCounter(CopyCounter&&) noexcept = default;
  void operator()() const { ++*calls; }
};

TEST(Event, ACallCopiesNoListener) {
  Event<> event;
  int copies = 0, calls = 0;
  event.Add(CopyCounter(&copies, &calls));
  // Storing the listener may itself copy it, so the baseline is taken after Add, and only copies
  // made by Invoke can push the count past it.
  const int afterAdd = copies;
  for (int i = 0; i < 3; ++i) event.Invoke();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(copies, afterAdd) << "Invoke copied the listener";
}

struct Wallet : Behaviour {
  ENGINE_COMPONENT(Wallet)
  Event<int> onGoldChange;
  int gold = 0;
};

TEST(Event, AnEventIsNotCopiedWithItsOwner) {
  Engine engine;
  GameObject* go = GameObject::Create("wallet");
  auto* original = go->AddComponent<Wallet>();
  int originalCalls = 0;
  // The closure holds the original's address. Had the copy taken this listener along, invoking the
  // copy's event would write 5 into the original's gold.
  original->onGoldChange.Add([&, original](int g) {
    original->gold = g;
    ++originalCalls;
  });
  auto* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->onGoldChange.Count(), 0);
  copy->onGoldChange.Invoke(5);
  EXPECT_EQ(originalCalls, 0) << "the copy called a closure bound to the original";
  EXPECT_EQ(original->gold, 0);
  original->onGoldChange.Invoke(7);
  EXPECT_EQ(originalCalls, 1) << "the original keeps its listeners";
  EXPECT_EQ(original->gold, 7);
}


// A subscription removes its listener when it goes, before or after its event, and during a
// call of the event too; a copy holds nothing, and a move hands the listener over.
TEST(Event, ASubscriptionRemovesItsListenerWhenItGoes) {
  Event<int> event;
  // Runs through all three parts: 1 after the scoped subscription, 2 after the moved one, 3 after
  // the one that resets itself.
  int calls = 0;
  {
    Subscription sub = event.Subscribe([&](int) { ++calls; });
    event.Invoke(1);
    EXPECT_EQ(event.Count(), 1);
  }
  event.Invoke(2);
  EXPECT_EQ(calls, 1) << "the subscription went with its scope";
  EXPECT_EQ(event.Count(), 0);

  // Declared outside the block so that it outlives both first and copy; neither of their ends may
  // remove the listener it took over.
  Subscription moved;
  {
    Subscription first = event.Subscribe([&](int) { ++calls; });
    Subscription copy = first;
    EXPECT_FALSE(copy) << "a copy subscribes to nothing";
    moved = std::move(first);
  }
  event.Invoke(3);
  EXPECT_EQ(calls, 2) << "the moved subscription still holds the listener";
  moved.Reset();
  event.Invoke(4);
  EXPECT_EQ(calls, 2);

  Subscription self;
  self = event.Subscribe([&](int) {
    ++calls;
    // Removes the listener while it is running: the call with 5 still finishes and is counted, the
    // call with 6 finds nobody.
    self.Reset();
  });
  event.Invoke(5);
  event.Invoke(6);
  EXPECT_EQ(calls, 3) << "reset from inside its own call";
}

TEST(Event, ASubscriptionMayOutliveItsEvent) {
  Subscription sub;
  {
    Event<> event;
    sub = event.Subscribe([] {});
  }
  // The event is already destroyed here, so Reset must manage without reaching into it.
  sub.Reset();
  EXPECT_FALSE(sub);
}

}  // namespace
}  // namespace engine::test
