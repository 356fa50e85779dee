// Heap allocations of the evaluation, counted by the replaced global operator
// new of this test program (its own binary).
#include "mrz/Mrz.h"
#include "tests/support/CountingNew.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

namespace {

using mrz::MrzFields;

// Heap allocations made by call().
template <typename Call> int AllocationsOf(Call call) {
    const std::uint64_t before = counting_new::Allocations();
    call();
    return static_cast<int>(counting_new::Allocations() - before);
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
