#pragma once

#include <cstdint>
#include <optional>

// The answer of the Windows version query, packed as Windows packs it: major version in the low
// byte, minor version in the next byte, build number in the high word. We answer as a current
// Windows (10.0) would, so the modern behaviour is always chosen; tests may pretend otherwise.
uint32_t GetVersion();

// The major version, the low byte of GetVersion().
int WindowsMajorVersion();

// Makes GetVersion() answer the given value until called again with nullopt.
void SetVersionForTesting(std::optional<uint32_t> version);
