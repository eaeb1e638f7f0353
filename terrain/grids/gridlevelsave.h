#pragma once
// Rewriting a grid file so that a failure leaves it as it was: the work is done on a copy
// beside the file, which replaces it once the work and the header are written. Other
// levels and trailing records come with the copy.
#include <cstdint>
#include <functional>
#include <string>

class CGridData;

// Opens the copy read-write (with the type prefix when one is given), runs the work on it
// and moves it over the file. False on any failure (an unwritable file, a copy, open, work,
// close or rename that fails), the file unchanged and no copy left; the copy's grid or
// file error, if any, goes to error. A writable file in a folder that takes no new file
// is worked on in place instead.
bool RewriteGridFile(const std::string& path, const std::string& prefix,
                     const std::function<bool(CGridData&)>& work, int32_t* error = nullptr);

// Rows 1..rowCount (raw values of the grid's type, one pointer a row) as the level, through
// RewriteGridFile. False also for a null row or a row count other than the grid's.
bool SaveGridLevel(const std::string& path, int32_t level, int32_t rowCount,
                   const void* const* rows);
