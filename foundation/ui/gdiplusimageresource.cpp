#include "foundation/ui/gdiplusimageresource.h"

#include "platform/messagebox.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <mutex>

// Outside any namespace: the resource initialiser of a static library must be named here.
static void InitPngResources() { Q_INIT_RESOURCE(hatchimages); }

namespace {

// Resources compiled into a static library are registered only when asked for.
void EnsurePngResources() {
  static std::once_flag once;
  std::call_once(once, InitPngResources);
}

bool Fail(const char* text) {
  plat::MessageBox(text);
  return false;
}

}  // namespace

CGdiplusImageResource::CGdiplusImageResource() = default;

CGdiplusImageResource::~CGdiplusImageResource() {
  DeleteImage();
  m_Block.clear();
}

bool CGdiplusImageResource::Load(const std::string& name) {
  DeleteImage();
  m_Block.clear();
  EnsurePngResources();
  QFile file(QStringLiteral(":/PNG/") + QString::fromStdString(name));
  if (name.empty() || !file.exists())
    return Fail("CGdiplusImageResource::Load() - Failed to find resource");
  if (file.size() <= 0) return Fail("CGdiplusImageResource::Load() - Failed to size resource");
  if (!file.open(QIODevice::ReadOnly))
    return Fail("CGdiplusImageResource::Load() - Failed to lock resource");
  const QByteArray bytes = file.readAll();
  m_Block.assign(bytes.begin(), bytes.end());

  auto image = std::make_unique<QImage>();
  if (m_Block.empty() ||
      !image->loadFromData(m_Block.data(), static_cast<int>(m_Block.size()), "PNG")) {
    m_Block.clear();
    return Fail("Failed");
  }
  // The palette is recoloured after decoding: rewriting the file's palette bytes would
  // break the chunk's checksum, which the PNG decoder checks.
  if (m_bSwapColour) SwapColour(*image, m_crSwapFrom, m_crSwapTo);
  // Kept as 32-bit ARGB so that a texture brush paints the image's own colours.
  *image = image->convertToFormat(QImage::Format_ARGB32);
  m_pImage = std::move(image);
  return true;
}

int CGdiplusImageResource::SwapColour(QImage& image, uint32_t from, uint32_t to) {
  QList<QRgb> table = image.colorTable();
  int replaced = 0;
  for (QRgb& entry : table) {
    if ((entry & 0xFFFFFFu) != (from & 0xFFFFFFu)) continue;
    entry = (entry & 0xFF000000u) | (to & 0xFFFFFFu);
    ++replaced;
    if ((from & 0xFFFFFFu) == kSwapMarkerFirstOnly) break;
  }
  if (replaced) image.setColorTable(table);
  return replaced;
}
