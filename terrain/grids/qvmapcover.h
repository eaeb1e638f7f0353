#pragma once
// How much of a map region the project's height files cover: one rectangle per file
// (the header extent of an own contour file or the covered extent of a grid file, in
// whole centimetres), and a count of the points of a raster over the region that no
// rectangle holds. Failures keep an error number, the file concerned and the operation.
#include <cstdint>
#include <string>
#include <vector>

class CQVMapCover {
 public:
  enum : int32_t { typeContour = 1201, typeGrid = 1101, errInvalidArgument = 15011 };
  struct Rect {
    int32_t west, south, east, north;  // centimetres; edges belong to the rectangle
  };

  CQVMapCover();
  ~CQVMapCover();
  CQVMapCover(const CQVMapCover&) = delete;
  CQVMapCover& operator=(const CQVMapCover&) = delete;

  // Clears error and rectangles; 1201 reads contour headers, 1101 grid headers. False
  // with 15011 ("Invalid file type") for any other type, or the failure of the files.
  bool SetFileList(int32_t fileType, const std::vector<std::string>& paths);
  // One rectangle per file. On the first failure (the file-exception cause, or the
  // header reader's 15203/15204/15205) false with the path as subject; earlier
  // rectangles stay.
  bool ProcessQVContour(const std::vector<std::string>& paths);
  // The same for grid files (the grid error on failure).
  bool ProcessQVGrid(const std::vector<std::string>& paths);
  // Raster points x0, x0 + dx, ... <= x1 by y0, y0 + dy, ... <= y1 in no rectangle; -1
  // with 15011 when x1 < x0, y1 < y0, dx < 1 or dy < 1.
  int64_t CountNotCoveredCM(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t dx, int32_t dy);
  bool IsCovered(int32_t x, int32_t y) const;
  std::string GetErrorText() const;

  int32_t GetError() const { return m_nError; }
  const std::string& GetSubject() const { return m_strSubject; }
  const std::string& GetLocation() const { return m_strLocation; }
  const std::vector<Rect>& GetRects() const { return m_Rects; }

 private:
  void ClearError();
  bool Fail(int32_t number, const std::string& subject, const char* location);

  int32_t m_nError = 0;
  std::vector<Rect> m_Rects;
  std::string m_strSubject;
  std::string m_strLocation;
};
