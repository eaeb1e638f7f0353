#pragma once
// Printing a visualisation program's map view: the page set-up's margins into the view,
// its header and footer fields filled from the run, and each page's header and footer
// printed through the program's page set-up.
#include <string>

class CMapView;
class CQvToolApp;

// "%R" the document title without its extension, "%T" the run's title, "%W" the
// project's, and the view's scale. The page set-up is made when there is none yet.
void PrepareMapPrint(CQvToolApp& app, CMapView& view, const std::string& documentTitle,
                     const std::string& runTitle);
// The job after PrepareMapPrint, into a PDF when a path is given. The pages printed, or -1.
int PrintMapView(CQvToolApp& app, CMapView& view, const std::string& documentTitle,
                 const std::string& runTitle, const std::string& pdfPath = {});
// Every map view's printed pages take their header and footer from the application's page
// set-up (none when app is null).
void InstallMapHeaderFooter(CQvToolApp* app);
