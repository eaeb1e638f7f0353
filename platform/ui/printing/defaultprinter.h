#pragma once
// The application's default printer settings: one printer set-up the program keeps for
// its page set-up and as the start of every print job and preview. It is made on first
// use on the system's default printer, or on Qt's PDF printer with A4 paper when the
// system has none, so fonts, orientation and paper work without a printer too.
// Paper sizes are the Windows paper codes (9 A4, 8 A3, 1 Letter ...) that profiles keep;
// orientations the Windows values 1 portrait and 2 landscape.
#include <string>

class QPrinter;

namespace plat {

// The kept set-up, or null when the application has none (switched off below).
QPrinter* DefaultPrinter();
// A program (or test) without printer settings switches them off; on again by default.
void SetDefaultPrinterEnabled(bool enabled);
// Forgets the kept set-up. The next use makes it afresh: on the system's default printer
// when systemPrinter is set and the system has one, else on the PDF printer with A4.
void ResetDefaultPrinter(bool systemPrinter = true);

// The set-up's system printer; empty for the PDF file (or without a set-up).
std::string GetDefaultPrinterName();
// The set-up prints on the system printer named, or into a PDF file for an empty name;
// false without a set-up.
bool SetDefaultPrinterName(const std::string& name);

// The set-up's paper code (0 without a set-up, or for a paper no code names).
int GetDefaultPaperSize();
// False without a set-up or for a code that names no paper (the paper stays).
bool SetDefaultPaperSize(int code);
// 1 portrait, 2 landscape; 0 without a set-up.
int GetDefaultOrientation();
// 2 is landscape, anything else portrait; false without a set-up.
bool SetDefaultOrientation(int orientation);

// Windows paper codes and Qt's page size ids (QPageSize::PageSizeId as int): an unknown
// code gives -1, a page size without a code 0.
int PageSizeIdOfPaperCode(int code);
int PaperCodeOfPageSizeId(int id);

// A job's printer takes the set-up's printer (or PDF output), paper and orientation;
// without a set-up the job keeps Qt's defaults.
void ApplyDefaultPrinter(QPrinter& job);
// The set-up takes what the user chose for a job in the print dialog.
void TakeDefaultPrinter(const QPrinter& job);

}  // namespace plat
