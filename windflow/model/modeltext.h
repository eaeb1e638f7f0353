#pragma once
// Texts of the flow model's listings and messages: printf formatting into a string, and
// line ends as the listings carry them on disk (CR LF).
#include <string>

namespace qvflow {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string WithCrLf(const std::string& text);

}  // namespace qvflow
