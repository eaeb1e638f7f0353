#pragma once
// The run-data sheets' Browse for a wind farm layout: the layout index dialog over the
// current folder, and the chosen file in its stored form, asked about when it lies outside
// the project folder.
#include <functional>
#include <optional>
#include <string>

class QWidget;

// Chooses a layout file; empty when cancelled. Tests answer it.
using RunLayoutChooser = std::function<std::optional<std::string>()>;

// The index dialog of layout files ("[QVLAYOUT]") in the current folder.
RunLayoutChooser LayoutIndexChooser(QWidget* parent);
// Changes into the project folder and asks; a layout of the project folder is kept by its
// name, one from elsewhere (after OK to " \n\nis not from the project folder - Continue?")
// by its path relative to the project folder. Empty when nothing was chosen or it was
// dropped. The project folder is current afterwards.
std::string BrowseRunLayout(const RunLayoutChooser& choose, const std::string& projectFolder);
