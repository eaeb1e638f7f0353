/*
 * Pulls in the section dialog header, then returns 0 from main.
 */
#include "mapview/ui/sectiondlg.h"

#include <QApplication>

int main() { return 0; }
