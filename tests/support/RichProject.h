#pragma once
// The project with something in every section of its stream, for the suites that save, damage
// and open whole projects and for the seeds of the project-stream fuzz target: programs of three
// kinds with comments and protection, a variable, operand comments, initial values, Modbus and
// function-block tables, a monitor table, a motion table of every kind (MotionFixture.h) with
// rungs using them, imported graphics and the auto-save option.

#include <QString>

class MainWindow;

namespace ladder_test {

// Makes the project `name` in the main window (a new one, then filled); false with the reason
// when a program text is refused. The project is left unsaved.
bool makeRichProject(MainWindow *window, const QString &name, QString *error = nullptr);

} // namespace ladder_test
