#include "WindowsVersion.h"

#include <atomic>

namespace {
constexpr uint32_t CurrentWindows = (19045u << 16) | (0u << 8) | 10u;
std::atomic<int64_t> Override{-1};
} // namespace

uint32_t GetVersion() {
    const int64_t v = Override.load();
    return v < 0 ? CurrentWindows : static_cast<uint32_t>(v);
}

int WindowsMajorVersion() {
    return static_cast<int>(GetVersion() & 0xFF);
}

void SetVersionForTesting(std::optional<uint32_t> version) {
    Override.store(version ? static_cast<int64_t>(*version) : -1);
}
