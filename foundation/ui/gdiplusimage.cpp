/*
 * Keeps the members that delete the QImage where its type is complete.
 */
#include "foundation/ui/gdiplusimage.h"

#include <QImage>

CGdiplusImage::CGdiplusImage() = default;

CGdiplusImage::~CGdiplusImage() = default;

void CGdiplusImage::DeleteImage() { m_pImage.reset(); }
