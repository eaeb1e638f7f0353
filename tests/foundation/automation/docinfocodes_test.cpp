/*
 * Pins the numeric codes that one program's document sends another and the way a receiver sorts
 * them. The first test turns an action and a kind into a code with DesignerInfoCode, and the
 * second feeds named codes to DocInfoGroup and expects the group they belong to. Neither test
 * needs a running document, since both functions depend on their arguments alone.
 */
#include "foundation/automation/docautomationserver.h"

#include <gtest/gtest.h>

namespace {

// A result of 0 means the pair has no code. Refresh gives 0x10009 even for kind 0, while the other
// actions depend on the kind: select on a turbine is 0x103E9, on a viewpoint 0x103EE.
TEST(DocInfoCodes, EveryActionOnAKindHasItsCodeOrNone) {
  struct Row {
    int32_t action, kind, code;
  } rows[] = {
      {DIA_REFRESH, DIK_TURBINE, 0x10009},
      {DIA_REFRESH, DIK_TARGET, 0x10009},
      {DIA_REFRESH, 0, 0x10009},
      {DIA_SELECT, DIK_TURBINE, 0x103E9},
      {DIA_MOVE, DIK_TURBINE, 0x103EA},
      {DIA_ADD, DIK_TURBINE, 0x103EB},
      {DIA_DELETE, DIK_TURBINE, 0x103EC},
      {DIA_DELETE_ALL, DIK_TURBINE, 0x103ED},
      {DIA_SELECT, DIK_VIEWPOINT, 0x103EE},
      {DIA_MOVE, DIK_VIEWPOINT, 0x103EF},
      {DIA_ADD, DIK_VIEWPOINT, 0x103F0},
      {DIA_DELETE, DIK_VIEWPOINT, 0x103F1},
      {DIA_REORDER, DIK_VIEWPOINT, 0x103F2},
      {DIA_SELECT, DIK_LOCATOR, 0x103F3},
      {DIA_MOVE, DIK_LOCATOR, 0x103F4},
      {DIA_ADD, DIK_LOCATOR, 0x103F5},
      {DIA_DELETE, DIK_LOCATOR, 0x103F6},
      {DIA_DELETE_ALL, DIK_LOCATOR, 0x103F7},
      {DIA_REORDER, DIK_LOCATOR, 0x103F8},
      {DIA_SELECT, DIK_TARGET, 0x103F9},
      {DIA_MOVE, DIK_TARGET, 0x103FA},
      // None exists for these; they are not sent.
      {DIA_DELETE_ALL, DIK_VIEWPOINT, 0},
      {DIA_ADD, DIK_TARGET, 0},
      {DIA_DELETE, DIK_TARGET, 0},
      {DIA_REORDER, DIK_TARGET, 0},
      {DIA_REORDER, DIK_TURBINE, 0},
      {DIA_SELECT, 2, 0},
      {10, DIK_TURBINE, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(DesignerInfoCode(r.action, r.kind), r.code) << r.action << " " << r.kind;
  // Compiles only while DesignerInfoCode can be evaluated at compile time, and ties the table's
  // 0x103FA to the named constant.
  static_assert(DesignerInfoCode(DIA_MOVE, DIK_TARGET) == DTM_TARGET_MOVE);
}

TEST(DocInfoCodes, EachCodeBelongsToItsGroup) {
  for (int32_t c : {DTM_REFRESH, DTM_TURBINE_SELECT, DTM_TARGET_MOVE, DQM_VIEWPOINT + 1})
    EXPECT_EQ(DocInfoGroup(c), DOCINFO_DESIGNER) << c;
  for (int32_t c : {MTD_CLEAR, MTD_RESET, MTD_REDRAW, MTD_TURBINE_SELECT, MTD_TURBINE_MOVE,
                    MTD_VIEWPOINT_CHANGED, MTD_LAYOUT_FILE, MTD_NO_LAYOUT, MTD_VIEWPOINT_RECORD,
                    MTD_VIEWPOINT_ADD, MTD_VIEWPOINT_DELETE, MTD_RESET_ALL, MTD_LOCATOR,
                    MTD_TARGET_MOVE, MTD_TARGET})
    EXPECT_EQ(DocInfoGroup(c), DOCINFO_MONTAGE) << c;
  for (int32_t c : {OTD_RUN_START, OTD_RUN_END, OTD_BOUNDARIES_CHANGED, OTD_EXITING, OTD_REDRAW,
                    OTD_RUNFILE_OPEN, OTD_RUNFILE_CLOSED})
    EXPECT_EQ(DocInfoGroup(c), DOCINFO_OPTIMISER) << c;
  // Bit 28 is masked off: the code joins the photomontage group but is none of its codes.
  EXPECT_EQ(DocInfoGroup(0x10020005), DOCINFO_MONTAGE);
  // With the mask 0xEFFF0000, 0x10020005 becomes 0x00020000, so the group alone cannot tell such a
  // code from a real one; a handler has to compare the whole value.
  EXPECT_NE(0x10020005, MTD_CLEAR);
}

}  // namespace
