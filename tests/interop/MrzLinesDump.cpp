// Prints MRZ lines as the card window copies them, one set after another
// with an empty line between: both specimen records, compositions around
// the version number's cut-over, and random sets from the generator.
#include "mrz/Mrz.h"
#include "mrz/MrzText.h"

#include <cstdio>
#include <random>

int main() {
    const mrz::MrzFields specimens[] = {
        {"T220001293", "6408125", "2010315", "", "4"},
        {"L01X00T471", "8308126", "3108011", "2108", "7"},
    };
    const mrz::GeneratorInputs compositions[] = {
        {"T22000129", "64", "08", "12", "20", "10", "31"},
        {"L01X00T47", "83", "08", "12", "31", "08", "02"},
        {"L01X00T47", "83", "08", "12", "31", "08", "01"},
        {"ZZZZZZZZZ", "99", "12", "31", "99", "12", "31"},
        {"000000000", "00", "01", "01", "00", "01", "01"},
    };
    auto print = [](const mrz::MrzFields& fields) {
        std::printf("%s\n", mrz::MrzLines(fields).c_str());
    };
    for (const mrz::MrzFields& s : specimens)
        print(s);
    for (const mrz::GeneratorInputs& in : compositions)
        print(mrz::ComposeMrz(in));
    std::mt19937_64 source(902);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int year : {2021, 2024, 2031, 2045, 2090}) {
        for (int i = 0; i < 200; ++i)
            print(mrz::ComposeMrz(mrz::RandomInputs(year, [&] { return unit(source); })));
    }
    return 0;
}
