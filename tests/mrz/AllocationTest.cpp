// Heap allocations of the evaluation, counted by replacing the global
// operator new of this test program. Its own binary, so that no other test
// runs with the counting allocator.
#include "mrz/mrz.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <utility>

namespace {

int gAllocations = 0;

void* Allocate(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using mrz::MrzFields;

// Heap allocations made by call().
template <typename Call> int AllocationsOf(Call call) {
    const int before = gAllocations;
    call();
    return gAllocations - before;
}

// Texts a string holds without the heap; a copy of a longer one allocates.
std::size_t InlineCapacity() {
    return std::string().capacity();
}

struct AllocationCase {
    const char* name;
    MrzFields in;
};
void PrintTo(const AllocationCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kUmlauts10 = "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96"
                               "\xC3\x9C\xC3\xA4"; // ÄÖÜäöüÄÖÜä
const std::string kLong(300, '7');

class EvaluationAllocations : public testing::TestWithParam<AllocationCase> {};

// Handed over, the texts are evaluated without a single allocation, however
// long they are, and the result is the one the copying form gives.
TEST_P(EvaluationAllocations, NoneWhenTheTextsAreHandedOver) {
    const MrzFields& in = GetParam().in;
    const mrz::MrzEvaluation copied = mrz::EvaluateMrz(in);
    MrzFields handed = in;
    mrz::MrzEvaluation moved;
    EXPECT_EQ(AllocationsOf([&] { moved = mrz::EvaluateMrz(std::move(handed)); }), 0);
    EXPECT_EQ(moved.fields, copied.fields);
    EXPECT_EQ(moved.states, copied.states);
    EXPECT_EQ(moved.points, copied.points);
    EXPECT_EQ(moved.verdict, copied.verdict);
}

// Kept by the caller, the texts are copied into the result and the copies of
// long ones are the only allocations: the evaluation adds none of its own.
TEST_P(EvaluationAllocations, OnlyTheCopiesWhenTheCallerKeepsTheTexts) {
    const MrzFields& in = GetParam().in;
    int copies = 0;
    for (const std::string* text : {&in.tANr, &in.tGD, &in.tBD, &in.tVN, &in.tPZ})
        copies += text->size() > InlineCapacity();
    EXPECT_EQ(AllocationsOf([&] { (void)mrz::EvaluateMrz(in); }), copies);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EvaluationAllocations,
    testing::Values(
        AllocationCase{"specimen", {"L01X00T471", "8308126", "3108011", "2108", "7"}},
        AllocationCase{"placeholders", {"NNNNNNNNNp", "JJMMTTp", "JJMMTTp", "VVVV", "p"}},
        AllocationCase{"sixteen_bytes", {"T220001293T22000", "6408125", "2010315", "", "4"}},
        AllocationCase{"ten_umlauts", {kUmlauts10, "6408125", "2010315", "", "4"}},
        AllocationCase{"umlauts_everywhere",
                       {kUmlauts10, kUmlauts10, kUmlauts10, kUmlauts10, kUmlauts10}},
        AllocationCase{"long_version_with_filler",
                       {"T220001293", "6408125", "2010315", std::string(40, '<'), "4"}},
        AllocationCase{
            "malformed_and_long",
            {std::string(20, '\xC3'), "\xE2\x82" + kLong, kLong, kLong + "\xF0", kLong}}),
    [](const testing::TestParamInfo<AllocationCase>& info) { return info.param.name; });

} // namespace
