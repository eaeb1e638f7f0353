/*
 * Owns one image with its blend settings; replacing and resetting both go through SetImage.
 */
#include "foundation/images/dibblend.h"

#include "foundation/images/dibworld.h"

CDIBBlend::CDIBBlend() = default;

CDIBBlend::~CDIBBlend() { Reset(); }

void CDIBBlend::Reset() {
  SetImage(nullptr);
  m_nKind = 0;
  m_nOption1 = 1;
  m_nOption2 = 0;
  m_nPercent1 = 50;
  m_nPercent2 = 50;
}

void CDIBBlend::SetImage(CDIBWorld* image) {
  // Going on with the image already held would delete it and keep its pointer.
  if (m_pImage.get() == image) return;
  if (m_pImage) m_pImage->DestroyImage();
  m_pImage.reset(image);
}
