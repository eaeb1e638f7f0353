/*
 * Checks how a group holds its children: by reference count, with a back pointer from the child to
 * its parent. Five supplies a group and its own references to the children, so a test can still
 * look at a node after the group has let it go. A count of 2 thus means the fixture and the group,
 * and 1 the fixture alone.
 */
#include "mapdata/objects/group.h"

#include <gtest/gtest.h>

namespace {

struct Five {
  Five() : group(new qv::Group) {
    for (int i = 0; i < 5; ++i) {
      nodes.emplace_back(new qv::Node);
      group->AddChild(nodes.back().get());
    }
  }
  smrt::ref_ptr<qv::Group> group;
  std::vector<smrt::ref_ptr<qv::Node>> nodes;
};

TEST(GroupTest, InsertAppendsPastTheEndAndRefusesDuplicates) {
  Five f;
  EXPECT_EQ(f.nodes[0]->m_parent, f.group.get());
  EXPECT_EQ(f.nodes[0]->RefCount(), 2);
  smrt::ref_ptr<qv::Node> extra(new qv::Node);
  EXPECT_TRUE(f.group->InsertChild(99, extra.get()));
  EXPECT_EQ(f.group->IndexOfChild(extra.get()), 5u);
  EXPECT_FALSE(f.group->InsertChild(0, f.nodes[2].get()));
  EXPECT_FALSE(f.group->InsertChild(0, nullptr));
  EXPECT_EQ(f.group->GetNumChildren(), 6u);
  smrt::ref_ptr<qv::Node> first(new qv::Node);
  EXPECT_TRUE(f.group->PrependChild(first.get()));
  EXPECT_EQ(f.group->GetChild(0), first.get());
}

TEST(GroupTest, RemoveChildrenTrimsToTheEnd) {
  Five f;
  // Start 3 and count 4 reach past the end, so only the children at 3 and 4 go. A start equal to
  // the size or a count of zero is refused.
  EXPECT_TRUE(f.group->RemoveChildren(3, 4));
  EXPECT_EQ(f.group->GetNumChildren(), 3u);
  EXPECT_EQ(f.nodes[3]->m_parent, nullptr);
  EXPECT_EQ(f.nodes[4]->RefCount(), 1);
  Five g;
  EXPECT_FALSE(g.group->RemoveChildren(5, 1));
  EXPECT_FALSE(g.group->RemoveChildren(0, 0));
  EXPECT_TRUE(g.group->RemoveChild(g.nodes[1].get()));
  EXPECT_EQ(g.group->GetChild(1), g.nodes[2].get());
}

TEST(GroupTest, SetAndReplaceChild) {
  Five f;
  smrt::ref_ptr<qv::Node> other(new qv::Node);
  EXPECT_FALSE(f.group->ReplaceChild(other.get(), f.nodes[0].get()));  // not a child
  EXPECT_EQ(f.group->GetChild(0), f.nodes[0].get());
  EXPECT_FALSE(f.group->ReplaceChild(f.nodes[0].get(), f.nodes[0].get()));
  EXPECT_TRUE(f.group->ReplaceChild(f.nodes[1].get(), other.get()));
  EXPECT_EQ(f.group->GetChild(1), other.get());
  EXPECT_EQ(f.nodes[1]->m_parent, nullptr);
  EXPECT_EQ(other->m_parent, f.group.get());
  EXPECT_FALSE(f.group->SetChild(5, other.get()));
  EXPECT_FALSE(f.group->SetChild(0, other.get()));  // would hold it twice
  // The old child may be held only by the group: it is given back after the swap.
  smrt::ref_ptr<qv::Node> fresh(new qv::Node);
  // The group holds the only reference to lone, so the SetChild that puts fresh in its place ends
  // its life, and the pointer must not be used after that.
  qv::Node* lone = new qv::Node;
  f.group->SetChild(2, lone);
  f.nodes[2].reset();
  EXPECT_TRUE(f.group->SetChild(2, fresh.get()));
  EXPECT_EQ(f.group->GetChild(2), fresh.get());
}

TEST(GroupTest, CloneSharesChildrenAndDestructionClearsParents) {
  Five f;
  smrt::ref_ptr<qv::Object> c(f.group->Clone());
  auto* clone = dynamic_cast<qv::Group*>(c.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetNumChildren(), 5u);
  EXPECT_EQ(clone->GetChild(0), f.nodes[0].get());
  // A child has a single parent pointer, and the clone takes it over although the original still
  // lists the child. Destroying the clone clears it rather than giving it back to the original.
  EXPECT_EQ(f.nodes[0]->m_parent, clone);
  EXPECT_EQ(f.nodes[0]->RefCount(), 3);
  c.reset();
  EXPECT_EQ(f.nodes[0]->m_parent, nullptr);
  EXPECT_EQ(f.nodes[0]->RefCount(), 2);
  EXPECT_STREQ(f.group->ClassName(), "Group");
  EXPECT_EQ(f.group->AsGroup(), f.group.get());
  EXPECT_EQ(f.nodes[0]->AsGroup(), nullptr);
}

}  // namespace
