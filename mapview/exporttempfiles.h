#pragma once
// The temporary images of a band-by-band export beside the output, hidden and named for
// this process as a save's temporaries are (platform/savetemps.h): the output's name, the
// process's tag and six characters, then ".24.bmp" (the 24-bit image) and ".08.bmp" (its
// 8-bit conversion); an export written straight in the output's format gives the 24-bit
// name that format's extension. Names are chosen so that neither file nor its world file
// ("tfw" beside a TIFF, else "wld") exists, and both are reserved at once; the destructor
// removes them with their world files, and the next export of the output removes what a
// killed one left.
#include <string>

class CExportTempFiles {
 public:
  CExportTempFiles() = default;
  ~CExportTempFiles();
  CExportTempFiles(const CExportTempFiles&) = delete;
  CExportTempFiles& operator=(const CExportTempFiles&) = delete;

  // Picks and reserves the two names beside the output. False when no free name could be
  // reserved (a folder that refuses new files).
  bool Reserve(const std::string& output, const std::string& extension24 = "bmp");
  const std::string& Path24() const { return m_str24; }
  const std::string& Path08() const { return m_str08; }
  // Removes one file, its world file and GDAL's ".aux.xml" beside it.
  static void RemoveWithWorld(const std::string& path);
  // Removes both now.
  void Remove();

 private:
  std::string m_str24;
  std::string m_str08;
};
