#pragma once
// The order in which listings print a layout group: by ascending ID, objects that share
// an ID in list order. Every object of the group appears exactly once, whatever its ID.
#include <vector>

class CLayout;

// The 1-based positions of the group's records in listing order; empty for no group.
std::vector<int> SortByIdent(const CLayout* group);
