// The process-wide list of registered writers, and which writer serves a job.
#include <mutex>
#include <new>

#include "engine/writer_protocol.h"

namespace rezirezu::engine {

namespace {

// Each function below takes this mutex before reading or changing `writers`, so a registration and
// a lookup never see the list half-changed.
struct Registry {
  std::mutex mutex;
  std::vector<WriterRegistration> writers;
};

// Built on its first call, which the language makes thread-safe, so no registration depends on the
// order in which static objects are made.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterWriter(const WriterRegistration& registration) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // Replacing in place keeps the earlier entry's position, so a repeated name does not change the
  // order that first-match lookups follow.
  for (WriterRegistration& known : registry.writers) {
    if (known.name == registration.name) {
      known = registration;
      return;
    }
  }
  registry.writers.push_back(registration);
}

std::optional<WriterNeeds> RegisteredWriterNeeds(const CConvertJob& job) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (const WriterRegistration& known : registry.writers) {
    // The first match in registration order wins; an entry without a test is skipped.
    if (known.serves != nullptr && known.serves(job)) return known.needs;
  }
  return std::nullopt;
}

WriterSet CreateRegisteredWriters() {
  // The list is copied under the lock and walked outside it, so the lock is held only for the
  // copy.
  std::vector<WriterRegistration> registrations;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registrations = registry.writers;
  }
  WriterSet writers;
  for (const WriterRegistration& registration : registrations) {
    // An entry without a factory or a test could never be selected, so it is left out.
    if (registration.factory == nullptr || registration.serves == nullptr) continue;
    writers.push_back(WriterEntry{registration.name, registration.serves, registration.needs,
                                  nullptr, registration.factory});
  }
  return writers;
}

const WriterEntry* SelectWriter(WriterSet& writers, const CConvertJob& job) {
  for (WriterEntry& entry : writers) {
    if (entry.serves == nullptr || !entry.serves(job)) continue;
    // A writer once made stays in its entry for later jobs. A factory that throws bad_alloc leaves
    // it null, and the loop goes on to the next entry that serves the job.
    if (entry.writer == nullptr && entry.factory != nullptr) {
      try {
        entry.writer = entry.factory();
      } catch (const std::bad_alloc&) {
        // Out of memory: the job fails; a later one tries again.
      }
    }
    if (entry.writer != nullptr) return &entry;
  }
  return nullptr;
}

}  // namespace rezirezu::engine
