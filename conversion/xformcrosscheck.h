#pragma once
// The cross check of converted grid tiles: the files picked, all of one spacing equal in
// both directions, are each completed from the others where they overlap, their single
// gaps closed, and saved in turn. Every problem is a message box.
#include <cstdint>
#include <string>
#include <vector>

// The tile formats whose conversion offers the cross check.
bool XformOffersCrossCheck(int32_t code);
// The prompt before the files are picked: kind 1 heights, 2 roughness.
std::string XformCrossCheckPrompt(int32_t kind, bool afterConversion);
// The check over the files in their order; false when it stopped (fewer than two files
// without a message). Files done before a stop stay changed.
bool XformCrossCheckFiles(int32_t kind, const std::vector<std::string>& files);
