/*
 * Shows the one Widget and runs the event loop; the window is destroyed in an inner scope before
 * app.
 */
#include "Widget.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int result;
    {
        Widget form;
        form.show();
        result = app.exec();
    }
    return result;
}
