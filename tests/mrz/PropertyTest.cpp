// Properties over many generated sets, each run from a fixed seed.
#include "mrz/Mrz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using mrz::GeneratorInputs;
using mrz::MrzFields;
using mrz::Verdict;

constexpr std::string_view kAlnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = kAlnum.substr(0, 10);

class Generated : public testing::Test {
protected:
    char Pick(std::string_view from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
    }
    std::string Text(std::string_view from, int length) {
        std::string s;
        for (int i = 0; i < length; ++i)
            s.push_back(Pick(from));
        return s;
    }
    // A nine-character number and six two-digit date parts, any digits.
    GeneratorInputs Inputs() {
        return {Text(kAlnum, 9),  Text(kDigits, 2), Text(kDigits, 2), Text(kDigits, 2),
                Text(kDigits, 2), Text(kDigits, 2), Text(kDigits, 2)};
    }
    // Uniform in [0, 1), never 1.
    double Unit() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }

    std::mt19937_64 rng_{0x4D52'5A31};
};

TEST_F(Generated, ComposedSetsAreCorrect) {
    int withVersion = 0;
    for (int i = 0; i < 5000; ++i) {
        const GeneratorInputs in = Inputs();
        const MrzFields set = mrz::ComposeMrz(in);
        const auto r = mrz::EvaluateMrz(set);
        ASSERT_EQ(r.verdict, Verdict::Correct) << in.tZANr << ' ' << set.tGD << ' ' << set.tBD;
        ASSERT_EQ(r.fields, set);
        withVersion += !set.tVN.empty();
    }
    // Both kinds of card were among them.
    EXPECT_GT(withVersion, 1000);
    EXPECT_LT(withVersion, 4000);
}

int Value(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// A changed character goes unseen only where its value moves by a multiple of
// ten: every weight is prime to ten. Check digits are compared as they are.
TEST_F(Generated, EverySingleChangeTheDigitsCanSeeIsCaught) {
    int caught = 0;
    int unseen = 0;
    for (int i = 0; i < 300; ++i) {
        const MrzFields set = mrz::ComposeMrz(Inputs());
        struct Field {
            std::string MrzFields::*text;
            std::string_view allowed;
            bool endsInCheckDigit;
        };
        const Field fields[] = {
            {&MrzFields::tANr, kAlnum, true}, {&MrzFields::tGD, kDigits, true},
            {&MrzFields::tBD, kDigits, true}, {&MrzFields::tVN, kDigits, false},
            {&MrzFields::tPZ, kDigits, true},
        };
        for (const auto& field : fields) {
            const std::string& original = set.*field.text;
            for (std::size_t pos = 0; pos < original.size(); ++pos) {
                const bool checkDigit = field.endsInCheckDigit && pos + 1 == original.size();
                for (const char c : field.allowed) {
                    if (c == original[pos])
                        continue;
                    MrzFields changed = set;
                    (changed.*field.text)[pos] = c;
                    const bool seen = checkDigit || Value(c) % 10 != Value(original[pos]) % 10;
                    const bool correct = mrz::EvaluateMrz(changed).verdict == Verdict::Correct;
                    ASSERT_NE(correct, seen) << original << " position " << pos << " to " << c;
                    ++(seen ? caught : unseen);
                }
            }
        }
    }
    EXPECT_GT(caught, 0);
    EXPECT_GT(unseen, 0);
}

TEST_F(Generated, RandomInputsAlwaysComposeToACorrectSet) {
    const auto years = mrz::ComboItems(mrz::DatePart::Year);
    const auto months = mrz::ComboItems(mrz::DatePart::Month);
    const auto days = mrz::ComboItems(mrz::DatePart::Day);
    const auto listed = [](const std::vector<std::string>& items, const std::string& s) {
        return std::find(items.begin(), items.end(), s) != items.end();
    };
    for (const int year : {1999, 2024, 2095, 2189, 1900, 2300, 9999}) {
        for (int i = 0; i < 2000; ++i) {
            int draws = 0;
            const GeneratorInputs in = mrz::RandomInputs(year, [&] {
                ++draws;
                return Unit();
            });
            ASSERT_EQ(draws, 7);
            ASSERT_EQ(in.tZANr.size(), 9u);
            ASSERT_EQ(in.tZANr.find_first_not_of(kAlnum), std::string::npos) << in.tZANr;
            ASSERT_EQ(mrz::EvaluateMrz(mrz::ComposeMrz(in)).verdict, Verdict::Correct)
                << year << ' ' << in.tZANr << ' ' << in.coGjj << in.coGmm << in.coGtt << ' '
                << in.coBjj << in.coBmm << in.coBtt;
            if (year < 1999 || year > 2189)
                continue;
            // Within these years every part is one the date boxes list.
            ASSERT_TRUE(listed(years, in.coGjj) && listed(months, in.coGmm) &&
                        listed(days, in.coGtt) && listed(years, in.coBjj) &&
                        listed(months, in.coBmm) && listed(days, in.coBtt))
                << year << ' ' << in.coGjj << in.coGmm << in.coGtt << ' ' << in.coBjj << in.coBmm
                << in.coBtt;
            if (year == 2024) {
                const int birth = std::stoi(in.coGjj);
                ASSERT_TRUE(birth >= 74 || birth <= 6) << birth;
                const int expiry = std::stoi(in.coBjj);
                ASSERT_TRUE(expiry >= 25 && expiry <= 34) << expiry;
                ASSERT_NE(in.coGmm, "12");
                ASSERT_TRUE(in.coGmm != "02" || in.coGtt <= "28");
            }
        }
    }
}

} // namespace
