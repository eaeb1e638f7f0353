#pragma once
// A node holding an ordered list of child nodes (counted; no empty entries, no node twice).
#include "foundation/geometry/georegion.h"
#include "mapdata/objects/node.h"

#include <cstddef>
#include <vector>

namespace qv {

class Group : public Node {
 public:
  Group() = default;
  // Shares the source's children; each child's parent becomes the copy.
  Group(const Group& other);
  // Clears each child's parent before giving back its reference.
  ~Group() override;

  const char* ClassName() const override { return "Group"; }
  Object* Clone() const override { return new Group(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Group*>(other) != nullptr;
  }
  Group* AsGroup() override { return this; }
  const Group* AsGroup() const override { return this; }

  virtual bool PrependChild(Node* node) { return InsertChild(0, node); }
  virtual bool AddChild(Node* node) { return InsertChild(GetNumChildren(), node); }
  // False for null or an index not below the child count.
  virtual bool SetChild(size_t index, Node* node);
  // False for null or a node already among the children; a large index appends.
  virtual bool InsertChild(size_t index, Node* node);
  // False when start is not below the child count or count is 0; trimmed to the end.
  virtual bool RemoveChildren(size_t start, size_t count);
  virtual bool RemoveChild(Node* node) { return RemoveChildren(IndexOfChild(node), 1); }
  virtual bool ReplaceChild(Node* oldNode, Node* newNode);

  // Position of the node, or the child count when it is not a child.
  size_t IndexOfChild(const Node* node) const;
  size_t GetNumChildren() const { return m_children.size(); }
  Node* GetChild(size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
  }

  std::vector<smrt::ref_ptr<Node>> m_children;
  GeoRegion m_coveredRegion;
};

}  // namespace qv
