#pragma once
// Opens an outside text file for a reader's stream, its name matched as the suite matches
// names; false with the file's cause in `cause`.
#include <cstdint>
#include <fstream>
#include <string>

bool OpenTextInput(const std::string& path, std::ifstream& in, int32_t& cause);
