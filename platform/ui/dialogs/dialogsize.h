#pragma once
// Sizes of resizable dialogs in the program's profile, section "DIALOGSIZE": a width, a
// height and the screen's horizontal resolution when they were stored, under keys made
// from a prefix ("DirDlg" gives DirDlgWidth, DirDlgHeight, DirDlgPixels).
#include <cstdint>
#include <string>

class QWidget;

namespace plat {

struct DialogSize {
  int32_t width = 0, height = 0;
};

// The stored size (defaults when missing), scaled by present ÷ stored resolution when
// both are above 0 and differ (integer arithmetic, multiplication first).
DialogSize LoadDialogSize(const std::string& prefix, int32_t defaultWidth, int32_t defaultHeight,
                          int32_t presentPixels);
// Writes the width and height, and the resolution only when pixels is above 0.
void SaveDialogSize(const std::string& prefix, const DialogSize& size, int32_t pixels);
// The size raised to at least the minimum on both sides.
DialogSize AtLeast(const DialogSize& size, const DialogSize& minimum);

// The width a dialog's frame needs to show its whole title: the title in the bold form of
// the window's font, with room for the frame's icon and buttons beside it.
int32_t TitleWidth(const QWidget* window);
constexpr int32_t kTitleFrameHeights = 8;  // text heights beside the title
// Widens a dialog about to be shown to its title's width (a wider one keeps its size), so
// that the frame does not cut the title short.
void FitTitle(QWidget* window);

}  // namespace plat
