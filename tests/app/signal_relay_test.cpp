// The desktop program's signal relay: the watcher thread reaches nothing
// once the program closed the relay, and closing waits for a delivery
// under way.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "startup/signal_relay.h"

namespace rezirezu::test {
namespace {

using app::SignalRelay;

TEST(SignalRelayTest, ASignalAfterCloseTouchesNothingOfTheScopeThatEnded) {
  // Counts what reached the program's side; it outlives the scope, so a
  // delivery after Close shows as a count, not only to a sanitizer.
  int deliveries = 0;
  std::function<void(int)> reaction;
  {
    int last_signal = 0;  // a local of a scope that ends, as the window is
    std::shared_ptr<SignalRelay> relay = SignalRelay::Open([&](int signal_number) {
      ++deliveries;
      last_signal = signal_number;
    });
    reaction = [relay](int signal_number) { relay->Deliver(signal_number); };
    reaction(15);
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(last_signal, 15);
    relay->Close();
    reaction(2);
    EXPECT_EQ(deliveries, 1);
  }
  // The watcher's copy of the reaction still holds the relay, which passes
  // nothing on.
  deliveries = 0;
  reaction(15);
  EXPECT_EQ(deliveries, 0);
}

TEST(SignalRelayTest, CloseWaitsForADeliveryUnderWay) {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::shared_ptr<SignalRelay> relay = SignalRelay::Open([&](int) {
    entered.set_value();
    released.wait();
  });
  std::thread watcher([relay] { relay->Deliver(2); });
  entered.get_future().wait();
  std::atomic<bool> closed{false};
  std::thread closer([&] {
    relay->Close();
    closed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(closed);
  release.set_value();
  closer.join();
  watcher.join();
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace rezirezu::test
