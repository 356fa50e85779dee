/*
 * Chooses a small palette for a set of weighted colours and finds the closest entry for a given
 * colour. Add only collects, so all pixels have to be added before Palette is called. Palette
 * merges equal colours, splits them into boxes, turns each box into a centre, refines the centres
 * and returns them after the fixed colours. Nearest works on any palette and uses the same
 * Distance as the refinement, so both judge closeness alike.
 */
#include "tools/artgen/Quantizer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace artgen {
namespace {

// Green weighs most for the eye; squared distances with these weights keep
// the pastel tints apart better than plain RGB distance.
constexpr std::array<double, 3> kWeight = {3.0, 4.0, 2.0};

std::array<double, 3> Channels(QRgb c) {
    return {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
}

// The root is left out because results are only compared with each other. A difference of 10
// counts 400 in green but 200 in blue.
double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double d = 0;
    for (int i = 0; i < 3; ++i) {
        d += kWeight[i] * (a[i] - b[i]) * (a[i] - b[i]);
    }
    return d;
}

struct Entry {
    std::array<double, 3> c;
    double w;
};

// A group of colours that will share one palette entry. Measure must run once the entries are set,
// as the splitting loop relies on both error and axis.
struct Box {
    std::vector<Entry> entries;
    double error = 0; // weighted squared error around the mean
    int axis = 0;

    void Measure() {
        std::array<double, 3> sum{}, sq{};
        double w = 0;
        for (const Entry& e : entries) {
            for (int i = 0; i < 3; ++i) {
                sum[i] += e.w * e.c[i];
                sq[i] += e.w * e.c[i] * e.c[i];
            }
            w += e.w;
        }
        error = 0;
        double best = -1;
        for (int i = 0; i < 3; ++i) {
            // Sum of squares minus squared sum over weight gives the squared error without a
            // second pass. Reds of 10 and 20, each of weight 1, give 500 - 900 / 2 = 50, times 3
            // for red = 150.
            const double var = w > 0 ? kWeight[i] * (sq[i] - sum[i] * sum[i] / w) : 0;
            error += var;
            if (var > best) {
                best = var;
                axis = i;
            }
        }
        // Rounding could leave a tiny error for a single colour, and the loop would then pick a
        // box that cannot be split.
        if (entries.size() < 2) {
            error = 0;
        }
    }

    // Needs at least one entry, or the division is by zero. Palette's boxes meet this, as a cut
    // leaves something on both sides.
    std::array<double, 3> Mean() const {
        std::array<double, 3> sum{};
        double w = 0;
        for (const Entry& e : entries) {
            for (int i = 0; i < 3; ++i) {
                sum[i] += e.w * e.c[i];
            }
            w += e.w;
        }
        for (double& s : sum) {
            s /= w;
        }
        return sum;
    }
};

QRgb ToRgb(const std::array<double, 3>& c) {
    auto ch = [](double v) {
        return std::clamp(int(v + 0.5), 0, 255);
    };
    return qRgb(ch(c[0]), ch(c[1]), ch(c[2]));
}

} // namespace

Quantizer::Quantizer(std::vector<QRgb> fixed, int paletteSize)
    : fixed_(std::move(fixed)), size_(paletteSize) {
    for (QRgb& c : fixed_) {
        // Makes the colour opaque, as Add does too; otherwise the search for fixed colours in
        // Palette would miss equal ones that differ in alpha.
        c = qRgb(qRed(c), qGreen(c), qBlue(c));
    }
}

void Quantizer::Add(QRgb colour, int weight) {
    colours_.emplace_back(qRgb(qRed(colour), qGreen(colour), qBlue(colour)), weight);
}

std::vector<QRgb> Quantizer::Palette() {
    std::unordered_map<QRgb, double> histogram;
    for (const auto& [c, w] : colours_) {
        histogram[c] += w;
    }
    std::vector<Entry> free;
    for (const auto& [c, w] : histogram) {
        if (std::find(fixed_.begin(), fixed_.end(), c) == fixed_.end()) {
            free.push_back({Channels(c), w});
        }
    }
    // Deterministic order, so that the generated files do not change between runs.
    std::sort(free.begin(), free.end(), [](const Entry& a, const Entry& b) { return a.c < b.c; });

    // Places left beside the fixed colours: 255 with five fixed leaves 250.
    const int wanted = size_ - int(fixed_.size());
    std::vector<Box> boxes;
    if (!free.empty()) {
        // The box gets a copy, because the k-means rounds go through the full list again.
        boxes.push_back({free});
        boxes.back().Measure();
    }
    while (int(boxes.size()) < wanted) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const Box& a, const Box& b) { return a.error < b.error; });
        // No error left means that every box holds a single colour, so a picture with few colours
        // yields a palette shorter than asked for.
        if (worst == boxes.end() || worst->error <= 0) {
            break;
        }
        Box box = std::move(*worst);
        boxes.erase(worst);
        const int axis = box.axis;
        std::sort(box.entries.begin(), box.entries.end(),
                  [axis](const Entry& a, const Entry& b) { return a.c[axis] < b.c[axis]; });
        // Cut where the squared error of the two halves is smallest.
        const size_t n = box.entries.size();
        // Running totals over the first i entries, so that each possible cut is judged without
        // summing again. For values 10, 12 and 50 of weight 1, cutting after the first leaves an
        // error of 722 and after the second 2, so the cut is 2. The channel weight is left out,
        // being the same factor for every cut.
        std::vector<double> w(n + 1), s(n + 1), q(n + 1);
        for (size_t i = 0; i < n; ++i) {
            const Entry& e = box.entries[i];
            w[i + 1] = w[i] + e.w;
            s[i + 1] = s[i] + e.w * e.c[axis];
            q[i + 1] = q[i] + e.w * e.c[axis] * e.c[axis];
        }
        size_t cut = 1;
        double bestErr = std::numeric_limits<double>::max();
        for (size_t i = 1; i < n; ++i) {
            const double lw = w[i], rw = w[n] - w[i];
            const double ls = s[i], rs = s[n] - s[i];
            const double err = (q[i] - ls * ls / lw) + (q[n] - q[i] - rs * rs / rw);
            if (err < bestErr) {
                bestErr = err;
                cut = i;
            }
        }
        Box low{{box.entries.begin(), box.entries.begin() + long(cut)}};
        Box high{{box.entries.begin() + long(cut), box.entries.end()}};
        low.Measure();
        high.Measure();
        boxes.push_back(std::move(low));
        boxes.push_back(std::move(high));
    }

    std::vector<std::array<double, 3>> centres;
    for (const Box& b : boxes) {
        centres.push_back(b.Mean());
    }
    std::vector<std::array<double, 3>> fixedCentres;
    for (QRgb c : fixed_) {
        fixedCentres.push_back(Channels(c));
    }
    // A few k-means rounds: the median cut's boxes are a good start, the
    // rounds pull each centre to the colours that actually map to it.
    for (int round = 0; round < 8; ++round) {
        std::vector<std::array<double, 3>> sum(centres.size(), std::array<double, 3>{});
        std::vector<double> weight(centres.size(), 0);
        for (const Entry& e : free) {
            double best = std::numeric_limits<double>::max();
            // Stays -1 when a fixed colour is at least as close. Such an entry will map to that
            // colour, so it must not pull on any centre.
            int bestIndex = -1;
            for (const auto& f : fixedCentres) {
                best = std::min(best, Distance(f, e.c));
            }
            for (size_t i = 0; i < centres.size(); ++i) {
                const double d = Distance(centres[i], e.c);
                if (d < best) {
                    best = d;
                    bestIndex = int(i);
                }
            }
            if (bestIndex >= 0) {
                for (int k = 0; k < 3; ++k) {
                    sum[size_t(bestIndex)][size_t(k)] += e.w * e.c[size_t(k)];
                }
                weight[size_t(bestIndex)] += e.w;
            }
        }
        for (size_t i = 0; i < centres.size(); ++i) {
            // A centre that attracted no colour stays where it is, which also avoids dividing by
            // zero.
            if (weight[i] > 0) {
                for (int k = 0; k < 3; ++k) {
                    centres[i][size_t(k)] = sum[i][size_t(k)] / weight[i];
                }
            }
        }
    }

    std::vector<QRgb> palette = fixed_;
    for (const auto& c : centres) {
        palette.push_back(ToRgb(c));
    }
    return palette;
}

// On a tie the lowest index wins, so repeated entries at the end of a palette are not chosen. An
// empty palette gives 0, which is then no valid index.
int Quantizer::Nearest(const std::vector<QRgb>& palette, QRgb colour) {
    const auto c = Channels(colour);
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t i = 0; i < palette.size(); ++i) {
        const double d = Distance(Channels(palette[i]), c);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

} // namespace artgen
