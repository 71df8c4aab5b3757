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
  std::function<void(int)> reaction;
  {
    int delivered = 0;  // a local of a scope that ends, as the window is
    std::shared_ptr<SignalRelay> relay =
        SignalRelay::Open([&delivered](int signal_number) { delivered = signal_number; });
    reaction = [relay](int signal_number) { relay->Deliver(signal_number); };
    reaction(15);
    EXPECT_EQ(delivered, 15);
    relay->Close();
  }
  // The watcher's copy of the reaction still holds the relay.
  reaction(15);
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
