// Sorting that decides game state: always stable, always with a strict
// ordering, so every machine picks the same warrior, city or record.
// Ties keep the input order.
#pragma once

#include <algorithm>
#include <functional>

template <class Range, class Less>
void StableSortBy(Range& range, Less less)
{
    std::stable_sort(std::begin(range), std::end(range), less);
}

template <class It, class Less>
void StableSortBy(It first, It last, Less less)
{
    std::stable_sort(first, last, less);
}
