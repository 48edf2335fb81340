// The wave composition tables as data, and the one draw that reads them.
#include "match/ZombiePlan.h"

#include <iterator>

#include "match/MyObjectPool.h"
#include "platform/core/Random.h"

namespace dw {

// Set by OnCreate, so it is empty until a plan exists, and a plan created later replaces the
// earlier one.
Ref<ZombiePlan> ZombiePlan::zPlan;

namespace {

using Getter = GameObject* (MyObjectPool::*)();

// One share of a table. Storing a member function pointer instead of an object keeps the tables
// constant, since the pool is looked up only at the draw.
struct Row {
    int lo, hi;  // inclusive range of the 1..100 draw
    Getter get;
};

struct Table {
    const Row* rows;
    int count;
};

// The row count is deduced from the array, so adding or removing a row cannot leave a wrong count
// behind.
template <size_t N>
constexpr Table Of(const Row (&rows)[N]) {
    return {rows, static_cast<int>(N)};
}

// The width of a range is its chance in percent: here 29, 30 and 41. When editing a table, keep
// the ranges free of overlap, because the first matching row wins.
constexpr Row kWave1[] = {
    {1, 29, &MyObjectPool::GetBeard},
    {30, 59, &MyObjectPool::GetSimple},
    {60, 100, &MyObjectPool::GetCitizen},
};
// A draw of 100 is a gap: that attempt yields no enemy.
constexpr Row kWave2[] = {
    {1, 19, &MyObjectPool::GetBeard},    {20, 39, &MyObjectPool::GetSimple},
    {40, 59, &MyObjectPool::GetCitizen}, {60, 79, &MyObjectPool::GetRunner},
    {80, 99, &MyObjectPool::GetCool},
};
// Builder joins here. Cool has the narrowest range, 11 in 100, against 17 or 18 for the others.
constexpr Row kWave3[] = {
    {1, 17, &MyObjectPool::GetBeard},    {18, 35, &MyObjectPool::GetSimple},
    {36, 53, &MyObjectPool::GetCitizen}, {54, 71, &MyObjectPool::GetBuilder},
    {72, 89, &MyObjectPool::GetRunner},  {90, 100, &MyObjectPool::GetCool},
};
// Popo and Emo join, making eight kinds with 12 to 14 percent each.
constexpr Row kWave4[] = {
    {1, 12, &MyObjectPool::GetBeard},    {13, 24, &MyObjectPool::GetSimple},
    {25, 36, &MyObjectPool::GetCitizen}, {37, 49, &MyObjectPool::GetPopo},
    {50, 61, &MyObjectPool::GetBuilder}, {62, 74, &MyObjectPool::GetCool},
    {75, 86, &MyObjectPool::GetEmo},     {87, 100, &MyObjectPool::GetRunner},
};
// Punk joins with 13 percent; the other kinds have 10 or 11. Wave5 and Wave6 both draw from this
// table.
constexpr Row kWave5and6[] = {
    {1, 10, &MyObjectPool::GetBeard},    {11, 21, &MyObjectPool::GetSimple},
    {22, 32, &MyObjectPool::GetCitizen}, {33, 43, &MyObjectPool::GetPopo},
    {44, 54, &MyObjectPool::GetBuilder}, {55, 65, &MyObjectPool::GetCool},
    {66, 76, &MyObjectPool::GetEmo},     {77, 87, &MyObjectPool::GetRunner},
    {88, 100, &MyObjectPool::GetPunk},
};
// Nerd joins with 11 percent. Wave7 and Wave8 both draw from this table.
constexpr Row kWave7and8[] = {
    {1, 9, &MyObjectPool::GetBeard},     {10, 19, &MyObjectPool::GetSimple},
    {20, 29, &MyObjectPool::GetCitizen}, {30, 39, &MyObjectPool::GetPopo},
    {40, 49, &MyObjectPool::GetBuilder}, {50, 59, &MyObjectPool::GetCool},
    {60, 69, &MyObjectPool::GetEmo},     {70, 79, &MyObjectPool::GetRunner},
    {80, 89, &MyObjectPool::GetPunk},    {90, 100, &MyObjectPool::GetNerd},
};
// Giant appears in this table only, with 11 percent.
constexpr Row kWave9[] = {
    {1, 8, &MyObjectPool::GetBeard},     {9, 17, &MyObjectPool::GetSimple},
    {18, 26, &MyObjectPool::GetCitizen}, {27, 35, &MyObjectPool::GetPopo},
    {36, 44, &MyObjectPool::GetBuilder}, {45, 53, &MyObjectPool::GetCool},
    {54, 62, &MyObjectPool::GetEmo},     {63, 71, &MyObjectPool::GetRunner},
    {72, 80, &MyObjectPool::GetPunk},    {81, 89, &MyObjectPool::GetNerd},
    {90, 100, &MyObjectPool::GetGiant},
};
// Sheriff takes 83 to 100, the widest range. GetSheriff gives nullptr outside scenes 6 and 8, so
// on other maps 18 of 100 draws yield no enemy.
constexpr Row kEndless[] = {
    {1, 13, &MyObjectPool::GetBeard},     {14, 28, &MyObjectPool::GetSimple},
    {29, 43, &MyObjectPool::GetCitizen},  {44, 58, &MyObjectPool::GetRunner},
    {59, 72, &MyObjectPool::GetCool},     {73, 82, &MyObjectPool::GetPunk},
    {83, 100, &MyObjectPool::GetSheriff},
};

// Makes one draw and asks the pool for the matching kind. The result is still marked free, so the
// caller must activate it before drawing again or it may receive the same object twice.
GameObject* Draw(const Table& t) {
    const int d = Random::Range(1, 100);
    MyObjectPool* pool = MyObjectPool::myPool.Get();
    if (!pool) return nullptr;
    for (int i = 0; i < t.count; ++i) {
        const Row& r = t.rows[i];
        // An exhausted pool ends the attempt with nullptr; no other kind is tried in its place.
        // Callers must therefore accept nullptr from every wave.
        if (d >= r.lo && d <= r.hi) return (pool->*r.get)();
    }
    // Reached when no row covers the draw, as with 100 in kWave2.
    return nullptr;
}

}  // namespace

void ZombiePlan::OnCreate() {
    zPlan = this;
}

GameObject* ZombiePlan::Wave1() {
    return Draw(Of(kWave1));
}
GameObject* ZombiePlan::Wave2() {
    return Draw(Of(kWave2));
}
GameObject* ZombiePlan::Wave3() {
    return Draw(Of(kWave3));
}
GameObject* ZombiePlan::Wave4() {
    return Draw(Of(kWave4));
}
GameObject* ZombiePlan::Wave5() {
    return Draw(Of(kWave5and6));
}
GameObject* ZombiePlan::Wave6() {
    return Draw(Of(kWave5and6));
}
GameObject* ZombiePlan::Wave7() {
    return Draw(Of(kWave7and8));
}
GameObject* ZombiePlan::Wave8() {
    return Draw(Of(kWave7and8));
}
GameObject* ZombiePlan::Wave9() {
    return Draw(Of(kWave9));
}
// ForWave never leads here, so endless play has to call this directly.
GameObject* ZombiePlan::EndlessWave() {
    return Draw(Of(kEndless));
}

GameObject* ZombiePlan::ForWave(int waveNum) {
    switch (waveNum) {
        case 1:
            return Wave1();
        case 2:
            return Wave2();
        case 3:
            return Wave3();
        case 4:
            return Wave4();
        case 5:
            return Wave5();
        case 6:
            return Wave6();
        case 7:
            return Wave7();
        case 8:
            return Wave8();
        // Wave 9 and everything beyond it share the last table; so would zero or a negative
        // number.
        default:
            return Wave9();
    }
}

}  // namespace dw
