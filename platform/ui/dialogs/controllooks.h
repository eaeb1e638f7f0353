#pragma once
// What Qt's style draws otherwise than the class library's controls look, for every window
// of a program: a read-only edit field shows the dialog's face behind its text, so that a
// field that takes no typing does not look like one that does; it gets the field colour
// back when it is made editable again. The program's application installs it.
class QWidget;

namespace plat {

// Once per application; later calls do nothing.
void InstallControlLooks();
// The look of one widget now (an edit field; any other widget is left as it is).
void ApplyControlLook(QWidget* widget);

}  // namespace plat
