#include "startup/signal_relay.h"

namespace rezirezu::app {

std::shared_ptr<SignalRelay> SignalRelay::Open(std::function<void(int)> deliver) {
  return std::shared_ptr<SignalRelay>(new SignalRelay(std::move(deliver)));
}

void SignalRelay::Deliver(int signal_number) {
  // Held through the call, so Close cannot return while it runs.
  std::lock_guard lock(mutex_);
  if (deliver_) deliver_(signal_number);
}

void SignalRelay::Close() {
  std::function<void(int)> closed;
  {
    std::lock_guard lock(mutex_);
    closed.swap(deliver_);
  }
  // Whatever the function holds goes here, outside the lock.
}

}  // namespace rezirezu::app
