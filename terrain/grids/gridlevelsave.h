#pragma once
// Writing one level of a grid file from rows held in memory, so that a failure leaves the
// file as it was: the rows go into a copy beside the file, which replaces it once every
// row and the header are written. Other levels and trailing records come with the copy.
#include <cstdint>
#include <string>

// Rows 1..rowCount (raw values of the grid's type, one pointer a row) as the level. False
// on any failure (a null row, a row the copy refuses, a copy or rename that fails), the
// file unchanged and no copy left. A writable file in a folder that takes no new file is
// written in place instead.
bool SaveGridLevel(const std::string& path, int32_t level, int32_t rowCount,
                   const void* const* rows);
