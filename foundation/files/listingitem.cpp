/*
 * Turns a run header into seven report items in fixed order, with labels padded so that the colons
 * line up. Title and comment stay unlabelled text, their label passed as first prefix and a blank
 * one for continuation lines.
 */
#include "foundation/files/listingitem.h"

#include "foundation/files/dataheader.h"

#include <cstdio>

std::vector<CListingItem> HeaderListingItems(const CDataHeader& h) {
  // The label takes 28 characters and a 64-bit number at most 20, so 64 is enough.
  char revision[64];
  std::snprintf(revision, sizeof revision, "Revision                  : %ld",
                static_cast<long>(h.Version));
  const std::string cont = "                          : ";
  return {{CListingItem::Line, "Created                   : " + h.GetCreatedText(), {}, {}},
          {CListingItem::Line, "Revised                   : " + h.GetRevisedText(), {}, {}},
          {CListingItem::Line, revision, {}, {}},
          {CListingItem::Wrapped, h.Title, "Title                     : ", cont},
          {CListingItem::Line, "Author                    : " + h.Author, {}, {}},
          {CListingItem::Wrapped, h.Comment, "Comment                   : ", cont},
          {CListingItem::Line, "", {}, {}}};
}
