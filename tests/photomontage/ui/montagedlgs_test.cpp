// The photomontage program's small dialogs: their values both ways, their limits, the
// turbine geometry's states and reset, and the profile chosen for a viewpoint file.
#include "photomontage/ui/viewpoints/montagedlgs.h"

#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

namespace {

// The dialogs are driven without being shown: members are set, OnInitDialog carries them into the
// controls, and UpdateData(true) reads the controls back, returning false when a value is refused.
TEST(MontageDialogs, ValuesLimitsAndStates) {
  plat::ScopedScriptedMessages msgs;
  CTilePhotoDlg tile;
  tile.OnInitDialog();
  EXPECT_TRUE(tile.GetDlgButton(CTilePhotoDlg::idTiling)->isChecked());
  // A size of 100 is refused while tiling is still ticked; 2000 is then taken with tiling off, so
  // the size is stored even when tiling is not in use.
  tile.SetDlgItemText(CTilePhotoDlg::idTileSize, "100");
  EXPECT_FALSE(tile.UpdateData(true));
  tile.SetDlgItemText(CTilePhotoDlg::idTileSize, "2000");
  tile.GetDlgButton(CTilePhotoDlg::idNoTiling)->setChecked(true);
  ASSERT_TRUE(tile.UpdateData(true));
  EXPECT_EQ(tile.m_nTiling, 0);
  EXPECT_EQ(tile.m_nTileSize, 2000);

  CTurbineScaleDlg scale;
  scale.m_bWindDirectionMode = 1;
  scale.m_bSpecGeometry = 1;
  scale.m_nBlades = 2;
  scale.m_fBladeAngle = 30;
  scale.OnInitDialog();
  EXPECT_EQ(scale.GetDlgItemText(CTurbineScaleDlg::idYawLabel), "Wind direction (used to set yaw angle) :");
  // Ticked geometry: the four schematic fields off but keeping their values.
  for (int id : {CTurbineScaleDlg::idBottomRadius, CTurbineScaleDlg::idTopRadius, CTurbineScaleDlg::idChord,
                 CTurbineScaleDlg::idBlades})
    EXPECT_FALSE(scale.GetDlgItem(id)->isEnabled());
  EXPECT_EQ(scale.GetDlgItemText(CTurbineScaleDlg::idBlades), "2");
  // The reset puts the blades back from 2 to 3 and unticks the geometry, which enables the fields
  // again, but the blade angle of 30 is not part of it.
  scale.OnReset();
  EXPECT_EQ(scale.m_nBlades, 3);
  EXPECT_EQ(scale.m_bSpecGeometry, 0);
  EXPECT_FLOAT_EQ(scale.m_fBladeAngle, 30.0f);
  EXPECT_TRUE(scale.GetDlgItem(CTurbineScaleDlg::idBlades)->isEnabled());
  scale.SetDlgItemText(CTurbineScaleDlg::idBlades, "4");
  EXPECT_FALSE(scale.UpdateData(true));

  CViewpointProfileDlg profile;
  // The callback takes the place of the profile chooser: it writes the description through its
  // reference and returns true for a choice made. The field is read-only, so OnBrowse is what
  // fills it here.
  profile.m_RunSelect = [](std::string& d) {
    d = "Evening";
    return true;
  };
  profile.OnInitDialog();
  EXPECT_TRUE(static_cast<QLineEdit*>(profile.GetDlgItem(CViewpointProfileDlg::idDescription))->isReadOnly());
  profile.OnBrowse();
  EXPECT_EQ(profile.GetDlgItemText(CViewpointProfileDlg::idDescription), "Evening");

  CViewPointTitlesDlg titles;
  titles.m_nIdent = 4, titles.m_strTitle = "Lane";
  titles.OnInitDialog();
  EXPECT_EQ(titles.GetDlgItemText(CViewPointTitlesDlg::idIdent), "4");
  titles.SetDlgItemText(CViewPointTitlesDlg::idLabel, "V%I");
  ASSERT_TRUE(titles.UpdateData(true));
  EXPECT_EQ(titles.m_strLabel, "V%I");

  CQuorvaneLabelDlg label;
  label.m_strLabel = "Sample wind farm";
  label.OnInitDialog();
  EXPECT_EQ(label.GetDlgItemText(CQuorvaneLabelDlg::idLabel), "Sample wind farm");
}

}  // namespace
