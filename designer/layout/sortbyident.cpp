#include "designer/layout/sortbyident.h"

#include "datadocs/layout/layout.h"

#include <algorithm>
#include <numeric>

std::vector<int> SortByIdent(const CLayout* group) {
  std::vector<int> order;
  if (!group) return order;
  order.resize(static_cast<size_t>(group->GetCount()));
  std::iota(order.begin(), order.end(), 1);
  // Stable, so equal IDs keep the list's sequence; GetAt leaves the group's cursor alone.
  std::stable_sort(order.begin(), order.end(), [group](int a, int b) {
    return group->GetAt(a)->m_nIdent < group->GetAt(b)->m_nIdent;
  });
  return order;
}
