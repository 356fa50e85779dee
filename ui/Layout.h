// The card window's controls as laid out at design time, in twips
// (1/1440 inch; 15 twips are one pixel at 96 dpi), and the colour notation
// 0x00BBGGRR in which the card's colours are written.
#pragma once

#include "shell/Bgr.h"

#include <QColor>
#include <cstdint>
#include <string_view>

namespace ui {

namespace layout {

inline constexpr int kTwipsPerPixel = 15;

struct Place {
    std::string_view name;
    int left, top, width, height; // twips, inside the parent
};

// clang-format off
inline constexpr Place kPlaces[] = {
    // name        left   top  width height
    {"ckGen",     4920,  930,   915,  315},
    {"cClear",    4920,  555,   915,  315},
    {"cExit",     4920,  180,   915,  315},
    {"fANr",       180, 2400,  5670,  750},
    {"tVN",       3420,  390,   735,  300},
    {"tANr",      1020,   60,  1815,  300},
    {"tGD",         60,  390,  1275,  300},
    {"tBD",       1560,  390,  1275,  300},
    {"tPZ",       5415,  390,   180,  300},
    {"lSp5",      4140,  375,  1260,  300},
    {"lSp2",      2865,   45,  2700,  300},
    {"lSp4",      3045,  375,   360,  300},
    {"lD",        2865,  390,   180,  300},
    {"lSp3",      1350,  390,   180,  300},
    {"lIDD",        75,   60,   540,  300},
    {"lSp1",       630,   45,   360,  300},
    {"fGenBG",     180, 1245,  5670,  705},
    {"fGen",         0,  -90,  5670,  795},
    {"cZuf",      4620,  390,   915,  285},
    {"coBtt",     4020,  390,   525,  285},
    {"coBmm",     3480,  390,   525,  285},
    {"coBjj",     2940,  390,   525,  285},
    {"coGtt",     2340,  390,   525,  285},
    {"coGmm",     1800,  390,   525,  285},
    {"coGjj",     1260,  390,   525,  285},
    {"tZANr",      120,  390,  1065,  285},
    {"lGenBD",    2940,  180,   735,  165},
    {"lGenGD",    1260,  180,  1170,  165},
    {"lGenANr",    120,  180,   900,  165},
    {"pPic",      5250, 3510,  6045, 3840},
    {"pPicRS",       0,    0,  6045, 3840},
    {"lEM",        240, 3210,  3105,  225},
    {"lStat(0)",  2025, 1680,  1980,  585},
    {"lInfo",      255, 3510,   450,  195},
    {"lStat(1)",  2055, 1710,  1980,  585},
};
// clang-format on

// A control's name as the layout spells it, looked up when the program is
// compiled: a name the table does not hold is no constant, so a misspelt
// control fails the build.
class ControlName {
public:
    consteval ControlName(const char* name) : place_(&Find(name)) {}

    const Place& place() const { return *place_; }
    std::string_view name() const { return place_->name; }

private:
    static consteval const Place& Find(std::string_view name) {
        for (const Place& p : kPlaces)
            if (p.name == name)
                return p;
        throw "no such control";
    }
    const Place* place_;
};

constexpr int ToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

using shell::FromBgr; // 0x00BBGGRR, as the card's colours are written

// Font sizes are given in points at 96 dpi; the card is a picture of fixed
// pixels, so they are fixed pixel sizes here.
constexpr int PointsToPixels(double points) {
    return static_cast<int>(points * 96.0 / 72.0 + 0.5);
}

} // namespace layout

} // namespace ui
