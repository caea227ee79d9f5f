#pragma once
// An inclusive range of integers.

struct IntRange {
    int Min = 0;
    int Max = 0;

    bool In(int v) const { return Min <= v && v <= Max; }
};
