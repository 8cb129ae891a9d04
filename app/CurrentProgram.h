#pragma once
// The program window being edited, as the main window holds it. It reads like a pointer and
// anybody may clear it; only the main window's program gate (MainWindow::makeProgramCurrent)
// makes a window current, so that a program protected by its password never becomes the
// target of an edit, a find, a replace or a jump, whichever path asks for it.

#include <cstddef>

class MainWindow;
class QLadderMain;

class CurrentProgram
{
public:
    CurrentProgram() = default;
    CurrentProgram(std::nullptr_t) {}
    CurrentProgram &operator=(std::nullptr_t)
    {
        m_window = nullptr;
        return *this;
    }

    operator QLadderMain *() const { return m_window; }
    QLadderMain *operator->() const { return m_window; }
    QLadderMain *get() const { return m_window; }

private:
    friend class MainWindow;
    // The gate's own step.
    CurrentProgram &operator=(QLadderMain *window)
    {
        m_window = window;
        return *this;
    }

    QLadderMain *m_window = nullptr;
};
