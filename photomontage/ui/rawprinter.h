#pragma once
// Sends a file written in a printer's own language (HP-GL and the like) to a printer queue
// unchanged, as one raw job through the platform's raw print command. Nothing is shown by
// this class: the reason of a failure is left in m_nError.
#include <cstdint>
#include <functional>
#include <string>

class CRawPrinter {
 public:
  enum : int32_t {
    errOpenPrinter = 15500,   // the print command could not be started
    errStartDoc = 15501,
    errStartPage = 15502,
    errWrite = 15503,         // the queue refused the job
    errEndPage = 15504,
    errEndDoc = 15505,        // the print command did not finish
    errShort = 15506,
  };
  // File causes, as the file layer of the suite numbers them.
  enum : int32_t { causeFileNotFound = 2, causeAccessDenied = 5 };

  // Asks for a printer and a number of copies and sends the file. True on success and when
  // the user cancels (nothing sent, m_nError unchanged); false with m_nError set.
  bool PrintFile(const std::string& path);
  // Sends the file to the named printer (empty: the default queue) as one job of the copies.
  bool SendFile(const std::string& printer, int32_t copies, const std::string& path);

  int32_t m_nError = 0;
  // The print command ("lp" on the search path unless told) and the printer choice: a
  // print dialog unless replaced; false when the user cancels.
  std::string m_strProgram = "lp";
  std::function<bool(std::string& printer, int32_t& copies)> m_ChoosePrinter;
};
