#pragma once
// Edit > Graph Titles of the chart views: the graph-titles dialog over the titles the run
// file keeps.
struct QVGraphTitles;
class QWidget;

// True, with the titles taken from the dialog, when the user pressed OK.
bool EditGraphTitles(QWidget* parent, QVGraphTitles& titles);
