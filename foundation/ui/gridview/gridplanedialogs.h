#pragma once
// The plane dialogs behind a grid's plane choice: the flow-grid dialog (heights and the
// fourth axis, usually wind directions) or the general dialog of a grid's dimensions.
#include "terrain/grids/gridstore.h"

class QWidget;

// Shows the dialog the choice asks for (modal, under parent) with its proposal; on OK
// the choice takes the answer (indices from 0, or the combined level from 1) and the
// result is true. Cancel leaves it and answers false.
bool ShowPlaneDialog(PlaneChoice& choice, QWidget* parent = nullptr);

// Makes the grid stores of the process ask through these dialogs
// (CGridStore::SetPlaneChooser); call once when the user interface starts.
void InstallGridPlaneDialogs();

// Every dialog that the model's grids and contour displays ask through, installed at once:
// the plane dialogs above and the contour dialogs (the "Contour Display" settings, the
// height attribute of an import). Each program with map windows calls it when its user
// interface starts.
void InstallMapWindowDialogs();
