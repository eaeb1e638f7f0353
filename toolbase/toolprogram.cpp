/*
 * Fills one constant ToolProgram record per tool program, from which the shared start-up learns
 * which steps to take and which texts to show. The initialisers are positional, so a value means
 * what its place says, and a member added in the middle of the struct shifts what follows in each
 * record. A record that stops early takes the struct's defaults for the rest. Folder arrays stand
 * before the record that uses them; the record keeps only an address and a count, so an entry
 * added to an array needs its count changed too, unless the count is computed with sizeof.
 */
#include "toolbase/toolprogram.h"

// Each program's help is a folder of HTML pages in the program folder's "help"; the
// contour viewer shares the grid viewer's.

const ToolProgram kRadarProgram = {
    "QvEchoR5", "Quorvane Radar", "Kelmor.Quorvane.QvEcho.5000", "QvEchoR5.Document",
    "QvEcho must already be running\n", ToolProjectUse::Required, nullptr, true,
    "Radar", "Radar", "RadarResults", "Radar", "Radar Results", true, "qvecho",
    "About Quorvane Radar", "Quorvane Radar version 5.1.1.2", ToolOpenKind::KeyedIndex,
    "[RADARDATA]", "Radar analysis data (*.QVD)|*.QVD|All (*.*)|*.*||",
    "Radar Analysis Data Selection", "Index of radar analysis data files", false, "radar"};

// The true after the list caption is fillTurbinePath: a project with an empty TurbinePath gets the
// user's turbine folder, which the radar record leaves off. No subfolder array follows, so one
// folder "Results" is made with the key "ZVIResults".
const ToolProgram kZviProgram = {
    "QvSightR5", "Quorvane ZVI", "Kelmor.Quorvane.QvSight.5000", "QvSightR5.Document",
    "QvSight must already be running\n", ToolProjectUse::Required, nullptr, true,
    "ZVI", "ZVI", "ZVIResults", "ZVI", "ZVIResults", true, "qvsight",
    "About Quorvane ZVI", "Quorvane ZVI version 5.1.1.2", ToolOpenKind::KeyedIndex,
    "[ZVIDATA]", "ZVI analysis data (*.QVZ)|*.QVZ|All (*.*)|*.*||",
    "ZVI Analysis Data Selection", "Index of ZVI analysis data files", true, "ZVI"};

// A viewer that may run without a project. The null document type and refusal mean the automation
// flag is ignored, and the five nulls after asksLayout mean no module folders. The filter is one
// string joined from adjacent literals, in pairs of label and pattern: each piece must end in its
// own bar and only the last in two. The wider patterns overlap the narrow ones on purpose of
// choice, so an .FDV file is listed under *.FD* as well as under its own entry.
const ToolProgram kGridViewerProgram = {
    "QvMeshR5", "Grid Viewer", "Kelmor.Quorvane.QvMesh.5000", nullptr, nullptr,
    ToolProjectUse::Optional, "Grid Viewer can only be started from Quorvane", false,
    nullptr, nullptr, nullptr, nullptr, nullptr, false, "qvmesh",
    "About Grid Viewer", "Grid Viewer version 5.1.1.2", ToolOpenKind::GridIndex, nullptr,
    "Height data (*.GTH)|*.GTH|"
    "Roughness data (*.GTR)|*.GTR|"
    "All ZedeRazo analysis files (*.FTV;*.FD*;*.FM*)|*.FTV;*.FD*;*.FM*|"
    "ZedeRazo normalised velocity (*.FTV)|*.FTV|"
    "ZedeRazo wind speed (*.FDV)|*.FDV|"
    "ZedeRazo mean wind speed (*.FMV)|*.FMV|"
    "ZedeRazo Watt/m2 (*.FDW)|*.FDW|"
    "ZedeRazo mean Watt/m2 (*.FMW)|*.FMW|"
    "ZedeRazo energy yield (*.FDE)|*.FDE|"
    "ZedeRazo mean energy yield (*.FME)|*.FME|"
    "All ZedeRazo run files (QVSTREAM*.F*)|QVSTREAM*.F*|"
    "Shadow flicker turbines (*.KTM)|*.KTM|"
    "Shadow flicker overall (*.KGM)|*.KGM|"
    "Noise data (*.NOI)|*.NOI|"
    "ZVI data (*.Z*)|*.Z*|"
    "All grid files (*.*)|*.*||",
    "Grid data selection", "Index of grid data files"};

// Uses the plain file dialog, so the tag before the filter and the title and caption after it are
// null; those belong to the index dialogs. The filter follows the same bar rules as the grid
// viewer's.
const ToolProgram kContourViewerProgram = {
    "QvIsolineR5", "Contour Viewer", "Kelmor.Quorvane.QvIsoline.5000", nullptr, nullptr,
    ToolProjectUse::Optional, "Contour Viewer can only be started from Quorvane", false,
    nullptr, nullptr, nullptr, nullptr, nullptr, false, "qvmesh",
    "About Contour Viewer", "Contour Viewer version 5.1.1.2", ToolOpenKind::FileDialog, nullptr,
    "Height data (*.CTH)|*.CTH|"
    "Roughness data (*.CTR)|*.CTR|"
    "Feature data (*.QVM)|*.QVM|"
    "Boundary data (*.CTB)|*.CTB|"
    "Arc/Info shape data (*.SHP)|*.SHP|"
    "All (*.*)|*.*||",
    nullptr, nullptr};

namespace {

// Made in this order below the module folder. The first entry repeats the record's resultsKey and
// resultsLabel, because an array given here replaces the default "Results" folder; change both
// together.
const ToolModuleFolder kWindFlowFolders[] = {{"Results", "ZedeRazoResults", "ZedeRazo Results"},
                                             {"Dump", "ZedeRazoDump", "ZedeRazo Dump"}};

}  // namespace

// The question is put only when the designer has a project but no layout, which it can tell
// because asksLayout is true; No ends start-up. Before a run the working copy is read as it
// stands, without the designer saving the project first, and then the layout is saved.
const ToolProgram kWindFlowProgram = {
    "QvStreamR5", "Wind Flow", "Kelmor.Quorvane.QvStream.5000", "QvStreamR5.Document",
    "Wind Flow must already be running\n", ToolProjectUse::Required, nullptr, true,
    "ZedeRazo", "ZedeRazo", "ZedeRazoResults", "ZedeRazo", "ZedeRazo Results", false,
    "qvstream", "About ZedeRazo", "Wind Flow version 5.1.1.2", ToolOpenKind::KeyedIndex,
    "[ZEDERAZO]", "Wind Flow data (*.QVF)|*.QVF|All (*.*)|*.*||", "Wind Flow Data Selection",
    "Index of wind flow data files", false, "wind flow", kWindFlowFolders, 2,
    "An open wind farm layout is required for the reference anemometer\n"
    "location otherwise it will be set to the centre of the\n"
    "site region for new Wind Flow runs\n\nContinue?",
    ToolRefresh::ReadProjectThenSaveLayout};

namespace {

// The name is the folder on disk, the key is what other code looks the folder up by, and the label
// is only for the first-time message, so a label can change without moving files.
const ToolModuleFolder kFlickerFolders[] = {
    {"Results", "ShadowFlickerResults", "ShadowFlicker Results"},
    {"Dump", "ShadowFlickerDump", "ShadowFlicker Dump"}};

// A single entry with the same name, key and label that the record's resultsKey and resultsLabel
// would give by default.
const ToolModuleFolder kPlaceFolders[] = {
    {"Results", "OptimisationResults", "Optimisation Results"}};

// Terrain and Objects lie beside the 3D folder, not inside it.
const ToolFolderEntry kSceneFolders[] = {
    {ToolFolderBase::Project, "Quorvane3D", "Quorvane3D", "Quorvane3D"},
    {ToolFolderBase::Project, "Terrain", "Terrain", "Terrain"},
    {ToolFolderBase::Project, "Objects", "Objects", "Objects"},
    {ToolFolderBase::Project, "Objects/Forests", "Forests", "Forests"},
    {ToolFolderBase::Project, "Objects/Trees", "Trees", "Trees"},
    {ToolFolderBase::Project, "Objects/Hedges", "Hedges", "Hedges"},
    {ToolFolderBase::Project, "Objects/Models", "Models", "Models"},
    {ToolFolderBase::Project, "Photomontage", "Photomontage", "Photomontage", true},
    {ToolFolderBase::Data, "Profile", nullptr, nullptr},
    {ToolFolderBase::Data, "Profile/Codecs", "Codecs", nullptr},
};

}  // namespace

// Stops after the subfolder count, so the refresh is the default one: the designer saves its
// project, the working copy is read again, and then the layout is saved. No question is asked when
// there is no layout.
const ToolProgram kFlickerProgram = {
    "QvShadeR5", "Shadow Flicker", "Kelmor.Quorvane.QvShade.5000", "QvShadeR5.Document",
    "QvShade must already be running\n", ToolProjectUse::Required, nullptr, true,
    "ShadowFlicker", "ShadowFlicker", "ShadowFlickerResults", "ShadowFlicker",
    "ShadowFlicker Results", false, "qvshade", "About Shadow Flicker",
    "Shadow Flicker version 5.1.1.2", ToolOpenKind::KeyedIndex, "[SHADOWFLICKER]",
    "Shadow Flicker data (*.QVK)|*.QVK|All (*.*)|*.*||", "Shadow Flicker Data Selection",
    "Index of shadow flicker data files", true, "shadow flicker", kFlickerFolders, 2};

// Start-up needs the energy yield defaults first: for a project with the abbreviation ABC that is
// ABC.QVY in the project's EnergyYield folder. Both names must match the module folder and file
// extension in kYieldProgram. The null after the subfolder count skips the no-layout question, and
// the true after the refresh asks for the wind distribution.
const ToolProgram kPlaceProgram = {
    "QvPlaceR5", "Optimisation", "Kelmor.Quorvane.QvPlace.5000", "QvPlaceR5.Document",
    "QvPlace must already be running\n", ToolProjectUse::Required, nullptr, true,
    "Optimisation", "Optimisation", "OptimisationResults", "Optimisation",
    "Optimisation Results", false, "qvplace", "About Optimisation",
    "Optimisation version 5.1.1.2", ToolOpenKind::KeyedIndex, "[QVOPTIMISATION]",
    "Optimisation data (*.QVO)|*.QVO|All (*.*)|*.*||", "Wind Farm Optimisation Data Selection",
    "Index of optimisation data files", false, "optimisation", kPlaceFolders, 1, nullptr,
    ToolRefresh::ReadProjectThenSaveLayout, true, "EnergyYield", ".QVY",
    "Before the Optimisation module can be run the\n"
    "Energy Yield module needs to be run and the\n"
    "default project settings created using the\n\n."
    "Energy Yield Edit/Project Defaults menu option."};

// moduleFolder is null here, yet HasModuleFolders() still holds because of the folder list. The
// list's first entry, Quorvane3D, serves as the module folder, and its absence marks the first
// use. Parents stand before their children, as in Objects before Objects/Forests, since folders
// are made one level at a time. The count comes from sizeof and follows the list by itself, ten
// entries now. The nulls and the default refresh are written out only to reach these later
// members.
const ToolProgram kSceneProgram = {
    "QvSceneR5", "Quorvane 3D", "Kelmor.Quorvane.QvScene.5000", "QvSceneR5.Document",
    "QvScene must already be running\n", ToolProjectUse::Required, nullptr, true,
    nullptr, nullptr, nullptr, nullptr, nullptr, false, "qvscene",
    "About Quorvane 3D", "Quorvane 3D version 5.1.1.2", ToolOpenKind::KeyedIndex,
    "[QUORVANE3DDATA]", "Quorvane 3D data (*.qv3)|*.qv3||", "Quorvane 3D Data Selection",
    "Quorvane 3D data files", false, "Quorvane 3D", nullptr, 0, nullptr,
    ToolRefresh::SaveProjectThenLayout, false, nullptr, nullptr, nullptr, kSceneFolders,
    static_cast<int>(sizeof kSceneFolders / sizeof kSceneFolders[0]),
    "This appears to be the first time that Quorvane 3D\n"
    "has been used with this project and therefore these\n"
    "default folders have been created in the project.\n"};

// Needs the running designer but neither asks for nor reads a project, so there is no layout,
// module folder or file filter. With both moduleFolder and moduleFolderList null,
// HasModuleFolders() is false.
const ToolProgram kConversionProgram = {
    "QvXformR5", "Data Conversion", "Kelmor.Quorvane.QvXform.5000", nullptr, nullptr,
    ToolProjectUse::DesignerOnly, "Data Conversion can only be started from Quorvane", false,
    nullptr, nullptr, nullptr, nullptr, nullptr, false, "qvxform",
    "About Data Conversion", "Data Conversion version 5.1.1.2", ToolOpenKind::FileDialog,
    nullptr, nullptr, nullptr, nullptr};

namespace {

// Both folders lie inside the project's EnergyYield folder, the one in which kPlaceProgram expects
// its required file.
const ToolModuleFolder kYieldFolders[] = {{"Results", "EnergyYieldResults", "EnergyYield Results"},
                                          {"Dump", "EnergyYieldDump", "EnergyYield Dump"}};

}  // namespace

// The refresh and the last value belong together: the wind distribution is saved before a run, so
// its path has to be asked for as well. It is the one record whose refresh saves the wind
// distribution.
const ToolProgram kYieldProgram = {
    "QvGainR5", "Energy Yield", "Kelmor.Quorvane.QvGain.5000", "QvGainR5.Document",
    "QvGain must already be running\n", ToolProjectUse::Required, nullptr, true,
    "EnergyYield", "EnergyYield", "EnergyYieldResults", "EnergyYield", "EnergyYield Results",
    false, "qvgain", "About Quorvane Yield", "Quorvane Yield version 5.1.1.2",
    ToolOpenKind::KeyedIndex, "[QVENERGYYIELD]", "Yield data (*.QVY)|*.QVY|All (*.*)|*.*||",
    "Wind Farm Energy Yield Data Selection", "Index of energy yield data files", true,
    "energy yield", kYieldFolders, 2, nullptr, ToolRefresh::ReadProjectThenSaveLayoutAndWind, true};

namespace {

// There is no "Results" folder here. The Dump entry carries the record's resultsKey and
// resultsLabel instead, so those three places must stay in step.
const ToolModuleFolder kMontageFolders[] = {
    {"Dump", "PhotomontageDump", "Photomontage Dump"},
    {"Turbines", "PhotomontageTurbines", "Photomontage Turbines"},
    {"Animations", "PhotomontageAnimations", "Photomontage Animations"},
    {"Profiles", "PhotomontageProfiles", "Photomontage Profiles"}};

}  // namespace

// The count of 4 must match the array above; a smaller number would leave the last folders unmade,
// a larger one would read past its end.
const ToolProgram kMontageProgram = {
    "QvMontageR5", "Photomontage", "Kelmor.Quorvane.QvMontage.5000", "QvMontageR5.Document",
    "QvMontage must already be running\n", ToolProjectUse::Required, nullptr, true,
    "Photomontage", "Photomontage", "PhotomontageDump", "Photomontage", "Photomontage Dump",
    false, "qvmontage", "About Photomontage", "Photomontage version 5.1.1.2",
    ToolOpenKind::KeyedIndex, "[QVMONTAGEDATA]",
    "Photomontage data (*.QVV)|*.QVV|All (*.*)|*.*||", "Open Photomontage File",
    "Index of photomontage data files", true, "photomontage", kMontageFolders, 4, nullptr,
    ToolRefresh::ReadProjectThenSaveLayout};

namespace {

// The first entry matches the resultsKey and resultsLabel of the record below, whose count of 2
// covers both. The first-time message names the program "Wind Analysis" through firstTimeName, not
// by the folder name WindData.
const ToolModuleFolder kWindAnalysisFolders[] = {{"Results", "WindDataResults", "WindData Results"},
                                                 {"Dump", "WindDataDump", "WindData Dump"}};

}  // namespace

// The project's path only: no layout or wind distribution is asked for, and a run reads
// the files its run data name, so nothing is refreshed before it.
const ToolProgram kWindAnalysisProgram = {
    "QvMastR5", "Wind Analysis", "Kelmor.Quorvane.QvMast.5000", "QvMastR5.Document",
    "QvMast must already be running\n", ToolProjectUse::Required, nullptr, false,
    "WindData", "WindData", "WindDataResults", "WindData", "WindData Results", false,
    "qvmast", "About Wind Analysis", "Wind Analysis version 5.1.1.2",
    ToolOpenKind::KeyedIndex, "[WINDANALYSIS]",
    "Wind analysis data (*.QVW)|*.QVW|All (*.*)|*.*||", "Wind Analysis Data Selection",
    "Index of wind analysis data files", true, "wind analysis", kWindAnalysisFolders, 2,
    nullptr, ToolRefresh::SaveProjectThenLayout, false, nullptr, nullptr, nullptr, nullptr, 0,
    nullptr, "Wind Analysis"};
