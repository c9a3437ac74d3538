#include "platform/DrawnChanges.h"

#include <atomic>

namespace platform {
namespace {

// Atomic, so that the count stays whole whichever thread runs a scene.
std::atomic<std::uint64_t> drawnChangeCount{0};

}  // namespace

void NoticeDrawnChange() { drawnChangeCount.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t DrawnChangeCount() { return drawnChangeCount.load(std::memory_order_relaxed); }

}  // namespace platform
