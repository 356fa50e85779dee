// Heap allocations counted by replacing the global operator new and delete
// of the program that links CountingNew.cpp: one binary of its own, so no
// other code runs with the counting allocator.
#pragma once

#include <cstdint>

namespace counting_new {

// Allocations through any form of the global operator new since the start.
std::uint64_t Allocations();

} // namespace counting_new
