#pragma once

#include <QList>
#include <QtGlobal>

#include <cmath>

// A small generator of its own (splitmix64), so that a seed gives the same book with every
// compiler and library.
class BookRandom
{
public:
    explicit BookRandom(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 <= x < 1
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // lo..hi, both included
    int between(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); }
    bool chance(double p) { return unit() < p; }
    template <typename T> const T& pick(const QList<T>& list)
    {
        return list.at(int(next() % quint64(list.size())));
    }
    // A whole amount of cents between lo and hi units, rounded to whole units.
    double money(int lo, int hi) { return double(between(lo, hi)); }

private:
    quint64 m_state;
};
