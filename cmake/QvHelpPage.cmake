# Makes one help page from its source: cmake -DSRC=... -DOUT=... -DPROGRAM=... -P QvHelpPage.cmake
# A source is the page's body; its first <h1> names the page. Every page gets the same head
# and the program's banner, and every page but the contents a way back to them.
file(READ "${SRC}" body)
set(title "")
if(body MATCHES "<h1>([^<]*)</h1>")
  set(title "${CMAKE_MATCH_1}")
endif()
get_filename_component(name "${SRC}" NAME)
if(name STREQUAL "index.html" OR title STREQUAL "")
  set(full "${PROGRAM} Help")
  set(nav "")
else()
  set(full "${PROGRAM} Help: ${title}")
  set(nav "<p><a href=\"index.html\">Contents</a></p>\n")
endif()
file(WRITE "${OUT}.tmp"
"<!DOCTYPE html>
<html>
<head>
<meta charset=\"utf-8\">
<title>${full}</title>
<link rel=\"stylesheet\" type=\"text/css\" href=\"../help.css\">
</head>
<body>
<table width=\"100%\" cellpadding=\"6\" cellspacing=\"0\" bgcolor=\"#1f4e79\"><tr><td><font color=\"#ffffff\"><b>${PROGRAM} Help</b></font></td></tr></table>
${nav}${body}</body>
</html>
")
file(RENAME "${OUT}.tmp" "${OUT}")
