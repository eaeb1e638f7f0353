/*
 * Keeps the child list and the children's m_parent pointers in step. Additions, replacements and
 * removals end in InsertChild, SetChild and RemoveChildren, which set or clear the parent and mark
 * the group changed. The list holds counted references while m_parent is a plain pointer, so it is
 * cleared before the reference goes.
 */
#include "mapdata/objects/group.h"

namespace qv {

Group::Group(const Group& other) : Node(other), m_coveredRegion(other.m_coveredRegion) {
  for (const auto& child : other.m_children) InsertChild(m_children.size(), child.get());
  // InsertChild has set the flag; a fresh copy counts as unchanged.
  m_changed = false;
}

Group::~Group() {
  // A child shared with a copied group may name the other group as its parent, and that link must
  // stay.
  for (auto& child : m_children)
    if (child->m_parent == this) child->m_parent = nullptr;
  m_children.clear();
}

size_t Group::IndexOfChild(const Node* node) const {
  for (size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i].get() == node) return i;
  return m_children.size();
}

bool Group::SetChild(size_t index, Node* node) {
  if (!node || index >= m_children.size()) return false;
  // A node is never held twice.
  const size_t at = IndexOfChild(node);
  if (at == index) return true;
  if (at < m_children.size()) return false;
  smrt::ref_ptr<Node> old = m_children[index];  // given back last
  if (old->m_parent == this) old->m_parent = nullptr;
  m_children[index] = node;
  node->m_parent = this;
  m_changed = true;
  return true;
}

bool Group::InsertChild(size_t index, Node* node) {
  if (!node || IndexOfChild(node) < m_children.size()) return false;
  if (index < m_children.size())
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), node);
  else
    m_children.emplace_back(node);
  node->m_parent = this;
  m_changed = true;
  return true;
}

bool Group::RemoveChildren(size_t start, size_t count) {
  if (start >= m_children.size() || count == 0) return false;
  // Comparing with the room left avoids overflow in start + count: in a list of 5, start 2 with a
  // huge count ends at 5.
  const size_t end = count > m_children.size() - start ? m_children.size() : start + count;
  for (size_t i = start; i < end; ++i)
    if (m_children[i]->m_parent == this) m_children[i]->m_parent = nullptr;
  m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(start),
                   m_children.begin() + static_cast<std::ptrdiff_t>(end));
  m_changed = true;
  return true;
}

bool Group::ReplaceChild(Node* oldNode, Node* newNode) {
  if (!oldNode || !newNode || oldNode == newNode) return false;
  // If oldNode is not a child, the index equals the child count and SetChild refuses it.
  return SetChild(IndexOfChild(oldNode), newNode);
}

}  // namespace qv
