#include "mapview/ui/mapselector.h"

#include "foundation/images/maplist.h"
#include "mapview/ui/asklegendexport.h"
#include "mapview/ui/mapselectdlg.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Paths = std::vector<std::string>;

// Writes a GDAL virtual raster, which is plain XML and needs no image data for these tests. The
// GeoTransform is the single difference between a map that is accepted and one that is refused:
// origin (0, 100) with 10 units per pixel, north up.
std::string WriteMap(const qvtest::TempDir& dir, const std::string& name, bool georeferenced) {
  std::string xml = "<VRTDataset rasterXSize=\"10\" rasterYSize=\"10\">";
  if (georeferenced) xml += "<GeoTransform>0, 10, 0, 100, 0, -10</GeoTransform>";
  xml += "<VRTRasterBand dataType=\"Byte\" band=\"1\"/></VRTDataset>";
  return dir.Write(name, xml);
}

using Steps = std::vector<std::function<void(QDialog*)>>;

// Takes the next step on the modal dialog that is up, or looks again shortly. Each timer
// holds the queue, and nothing holds the timers: once the steps are done all is freed.
void NextModal(const std::shared_ptr<Steps>& queue) {
  if (queue->empty()) return;
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  // The dialog may not be open yet, so the queue is left as it is and looked at again after 5 ms.
  if (!dialog) {
    QTimer::singleShot(5, [queue] { NextModal(queue); });
    return;
  }
  auto step = queue->front();
  // Removed before it runs, because a step can start or end event loops in which the queue is
  // looked at again. The copy in step keeps the function alive. A step has to close its dialog, or
  // the next one would be run on the same window.
  queue->erase(queue->begin());
  step(dialog);
  if (!queue->empty()) QTimer::singleShot(5, [queue] { NextModal(queue); });
}

// Runs steps on the modal dialogs as they open, one step per dialog.
void OnModals(Steps steps) {
  auto queue = std::make_shared<Steps>(std::move(steps));
  // Has to be called before the selector, whose modal dialog blocks the test. The timer fires once
  // that dialog's event loop is running.
  QTimer::singleShot(0, [queue] { NextModal(queue); });
}

// The dialog must contain a button box with this button: neither lookup is checked for null.
void Press(QDialog* dialog, QDialogButtonBox::StandardButton which) {
  dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

// Picks a mode by the order in which findChildren returns the radio buttons: 1 is multiple maps
// and 2 a project group. A new radio button placed before them in the dialog would shift these
// numbers.
QRadioButton* Mode(QDialog* dialog, int mode) {
  return dialog->findChildren<QRadioButton*>()[mode];
}

// Just the name and the file list matter to these tests. The name appears in the group box and the
// files become the result.
smrt::ref_ptr<qvma::MapList> Group(const std::string& name, const Paths& files) {
  smrt::ref_ptr<qvma::MapList> group = new qvma::MapList(name, 1, 1, 50000, 0);
  group->m_files = files;
  return group;
}

const std::string kNoGeoreference =
    "\n\ndoes not have geo-referencing information.\n\n"
    "Use the Map Transform tool to position the map in the grid system.";

// With m_bUseMapArchive at 0 no mode dialog appears, even with groups set, so no modal steps are
// queued. The chosen file replaces the earlier content of the vector instead of being added to it.
TEST(MapSelector, WithoutArchivesOnlyTheFileDialogWhateverTheGroups) {
  qvtest::TempDir dir;
  const std::string map = WriteMap(dir, "map.vrt", true);
  plat::ScopedScriptedFileChoice files;
  plat::ScopedScriptedMessages messages;
  files->QueueAnswer(map);
  qvdlg::CMapSelector selector;
  selector.m_bUseMapArchive = 0;
  selector.SetProjectGroups({Group("North", {"/maps/a.png"})});
  Paths result{"left over"};
  EXPECT_EQ(selector.SelectMaps(result), 1);
  EXPECT_EQ(result, Paths{map});
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].initialFolder, plat::CurrentFolder());
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(MapSelector, SingleMapWithoutGeoreferenceIsRefusedWithoutTheListAdvice) {
  qvtest::TempDir dir;
  const std::string plain = WriteMap(dir, "plain.vrt", false);
  plat::ScopedScriptedFileChoice files;
  plat::ScopedScriptedMessages messages;
  files->QueueAnswer(plain);
  qvdlg::CMapSelector selector;
  selector.m_bUseMapArchive = 0;
  Paths result{"left over"};
  EXPECT_EQ(selector.SelectMaps(result), 0);
  EXPECT_TRUE(result.empty());
  // The text ends after the general advice. The extra sentence about deleting the file from the
  // list belongs to the multiple map dialog.
  EXPECT_EQ(messages->Texts(), Paths{plain + kNoGeoreference});

  // Cancelled file dialog: nothing, no message.
  plat::ScopedScriptedMessages quiet;
  result = {"left over"};
  EXPECT_FALSE(selector.SelectSingleMap(result));
  EXPECT_TRUE(result.empty());
  EXPECT_TRUE(quiet->Texts().empty());
}

// Unlike the single map, a group is appended to what the vector holds, and the return value counts
// everything: one kept path plus two from "South" is 3. That group lists s2 before s1 to show that
// nothing is sorted.
TEST(MapSelector, ProjectGroupModeAppendsTheGroupsFilesInOrder) {
  qvdlg::CMapSelector selector;
  selector.SetProjectGroups(
      {Group("North", {"/maps/n1.png"}), Group("South", {"/maps/s2.png", "/maps/s1.png"})});
  bool groupButtonEnabled = false, listEnabledBefore = true, listEnabledAfter = false;
  QStringList names;
  OnModals({[&](QDialog* d) {
    auto* list = d->findChild<QComboBox*>();
    groupButtonEnabled = Mode(d, 2)->isEnabled();
    // The group box is read before and after the click, since it becomes usable only when the
    // group mode is chosen.
    listEnabledBefore = list->isEnabled();
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    Mode(d, 2)->click();
    listEnabledAfter = list->isEnabled();
    list->setCurrentIndex(1);
    Press(d, QDialogButtonBox::Ok);
  }});
  Paths result{"/maps/kept.png"};
  EXPECT_EQ(selector.SelectMaps(result), 3);
  EXPECT_EQ(result, (Paths{"/maps/kept.png", "/maps/s2.png", "/maps/s1.png"}));
  EXPECT_TRUE(groupButtonEnabled);
  EXPECT_FALSE(listEnabledBefore);
  EXPECT_TRUE(listEnabledAfter);
  EXPECT_EQ(names, (QStringList{"North", "South"}));
}

TEST(MapSelector, OfferedButEmptyGroupsSayNoGroupsAndYieldNothing) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CMapSelector selector;
  // Passing an empty list is not the same as never calling this: the group mode is then offered,
  // but choosing it reports that there are no groups and the box stays disabled.
  selector.SetProjectGroups({});
  bool groupButtonEnabled = false, listEnabled = true;
  OnModals({[&](QDialog* d) {
    Mode(d, 1)->click();
    Mode(d, 2)->click();
    groupButtonEnabled = Mode(d, 2)->isEnabled();
    listEnabled = d->findChild<QComboBox*>()->isEnabled();
    Press(d, QDialogButtonBox::Ok);
  }});
  Paths result;
  EXPECT_EQ(selector.SelectMaps(result), 0);
  EXPECT_TRUE(result.empty());
  EXPECT_TRUE(groupButtonEnabled);
  EXPECT_FALSE(listEnabled);
  // Paths(2, text) is a vector of two equal strings: the message is expected exactly twice over
  // the two clicks and OK.
  EXPECT_EQ(messages->Texts(), Paths(2, "There are no groups specified in the project."));
  EXPECT_EQ(messages->Messages()[0].icon, plat::Icon::Information);
}

// SetProjectGroups is never called here, so the group button is disabled and switching modes
// brings no message about missing groups.
TEST(MapSelector, WithoutAProjectTheGroupChoiceIsOffAndModesSayNothing) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CMapSelector selector;
  bool groupButtonEnabled = true;
  OnModals({[&](QDialog* d) {
    groupButtonEnabled = Mode(d, 2)->isEnabled();
    Mode(d, 1)->click();
    Press(d, QDialogButtonBox::Cancel);
  }});
  Paths result;
  EXPECT_EQ(selector.SelectMaps(result), 0);
  EXPECT_FALSE(groupButtonEnabled);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(MapSelector, MultipleMapsTakeTheGroupDialogsListOrNothingOnCancel) {
  qvtest::TempDir dir;
  const std::string a = WriteMap(dir, "a.vrt", true), b = WriteMap(dir, "b.vrt", true);
  qvdlg::CMapSelector selector;
  // Two dialogs follow each other, so there are two steps: the first chooses the mode and the
  // second confirms the list dialog, which starts with the paths already in the vector.
  OnModals({[&](QDialog* d) {
              Mode(d, 1)->click();
              Press(d, QDialogButtonBox::Ok);
            },
            [&](QDialog* d) { Press(d, QDialogButtonBox::Ok); }});
  Paths result{a, b};
  EXPECT_EQ(selector.SelectMaps(result), 2);
  EXPECT_EQ(result, (Paths{a, b}));

  // SelectMultipleMaps goes straight to the list dialog, so one step is enough. Cancel empties the
  // vector rather than restoring the paths passed in.
  OnModals({[&](QDialog* d) { Press(d, QDialogButtonBox::Cancel); }});
  EXPECT_EQ(selector.SelectMultipleMaps(result), 0);
  EXPECT_TRUE(result.empty());
}

TEST(MapSelector, MultipleMapsRefuseAMapWithoutGeoreferenceWithTheListAdvice) {
  qvtest::TempDir dir;
  const std::string plain = WriteMap(dir, "plain.vrt", false);
  plat::ScopedScriptedMessages messages;
  qvdlg::CMapSelector selector;
  bool stillOpen = false;
  OnModals({[&](QDialog* d) {
    Press(d, QDialogButtonBox::Ok);
    stillOpen = d->isVisible();
    // The refused OK leaves the dialog open, and without this Cancel SelectMultipleMaps would not
    // return.
    Press(d, QDialogButtonBox::Cancel);
  }});
  Paths result{plain};
  EXPECT_EQ(selector.SelectMultipleMaps(result), 0);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(messages->Texts(),
            Paths{plain + kNoGeoreference +
                  "\n\nEither delete the file from the list or cancel the dialog."});
}

// The extension starts at the last dot of the file name, so "map.tar.gz" becomes "map.tarLeg.gz".
// A dot in a folder name does not count, with either kind of slash, and a name without extension
// gets ".png".
TEST(LegendExport, LegendPathInsertsLegBeforeTheFileNamesExtension) {
  struct Case {
    const char* path;
    const char* legend;
  } cases[] = {{"/out/map.png", "/out/mapLeg.png"},
               {"/out/map.bmp", "/out/mapLeg.bmp"},
               {"/out/map", "/out/mapLeg.png"},
               {"/out.old/map", "/out.old/mapLeg.png"},
               {"C:\\out.old\\map", "C:\\out.old\\mapLeg.png"},
               {"map.tar.gz", "map.tarLeg.gz"}};
  for (const Case& c : cases) EXPECT_EQ(qvdlg::LegendExportPath(c.path), c.legend) << c.path;
}

TEST(LegendExport, AsksWithTheLegendPathAndRefusesAPathTooLong) {
  const std::string question =
      "Do you want the legend exported as a separate image?\n\n"
      "If you do, it will not appear on the map and it will be saved as :\n\n/out/mapLeg.png\n";
  for (const plat::Answer answer : {plat::IdYes, plat::IdNo}) {
    plat::ScopedScriptedMessages messages;
    messages->QueueAnswer(answer);
    EXPECT_EQ(qvdlg::AskLegendExport("/out/map.png"), answer == plat::IdYes);
    ASSERT_EQ(messages->Texts(), Paths{question});
    EXPECT_EQ(messages->Messages()[0].buttons, plat::Buttons::YesNo);
    EXPECT_EQ(messages->Messages()[0].icon, plat::Icon::Question);
  }
  // A path of 259 characters is fine here; one beyond the system's limit is not.
  plat::ScopedScriptedMessages messages;
  messages->QueueAnswer(plat::IdYes);
  // The legend path has 1 + 300 + 7 = 308 characters and is accepted, so Yes counts.
  EXPECT_TRUE(qvdlg::AskLegendExport("/" + std::string(300, 'm') + ".png"));
  const std::string longPath = "/" + std::string(5000, 'm');
  // Yes is queued here as well, so the false below comes from the length and not from the answer.
  // The path has 5001 characters, and "Leg.png" brings it to the 5008 named in the message.
  messages->QueueAnswer(plat::IdYes);
  EXPECT_FALSE(qvdlg::AskLegendExport(longPath));
  ASSERT_EQ(messages->Texts().size(), 2u);
  const std::string tail = "\nThis path is too long with a length of 5008.\nIt will not be stored.";
  // The usual question is still shown in full with the long path. The warning is added at its end,
  // and the icon changes from Question to Exclamation.
  EXPECT_EQ(messages->Texts()[1], std::string("Do you want the legend exported as a separate image?") +
                                      "\n\nIf you do, it will not appear on the map and it will "
                                      "be saved as :\n\n" + longPath + "Leg.png\n" + tail);
  EXPECT_EQ(messages->Messages()[1].icon, plat::Icon::Exclamation);
}

}  // namespace
