#pragma once
// The Browse of the fill and new-grid dialogs: the multiple-file dialog over the list of
// grid files, with the height and roughness filter entries. The roughness flag is
// cleared first and set again when files were chosen with entry 2; the working folder is
// put back afterwards.
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

void BrowseGridFiles(QWidget* parent, std::vector<std::string>& files, int32_t& filterIndex,
                     bool& roughness);
