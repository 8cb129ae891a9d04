#include "common/ModalOperation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

int g_openOperations = 0;
bool g_runPosted = false;

QList<std::function<void()>> &waitingTasks()
{
    static QList<std::function<void()>> tasks;
    return tasks;
}

void runWaiting()
{
    // A task may itself open a dialog; what waits behind it then waits for that one.
    while (g_openOperations == 0 && !waitingTasks().isEmpty())
        waitingTasks().takeFirst()();
}

// The waiting tasks run from the event loop, never from inside the code whose hold just ended:
// that code still works with what the dialog gave it.
void postRunWaiting()
{
    if (g_runPosted || waitingTasks().isEmpty())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        runWaiting();
        return;
    }
    g_runPosted = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            g_runPosted = false;
            runWaiting();
        },
        Qt::QueuedConnection);
}

class WindowHold;

QHash<const QWidget *, WindowHold *> &windowHolds()
{
    static QHash<const QWidget *, WindowHold *> holds;
    return holds;
}

// The hold of one visible modal window; a child of the window, so it goes with it.
class WindowHold : public QObject
{
public:
    explicit WindowHold(QWidget *window) : QObject(window), m_window(window)
    {
        windowHolds().insert(window, this);
    }
    ~WindowHold() override { windowHolds().remove(m_window); }

private:
    const QWidget *m_window;
    ModalOperation m_hold;
};

WindowHold *holdOf(const QWidget *window)
{
    return windowHolds().value(window);
}

class ModalWindowWatch : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A window the window system minimises or restores stays open.
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous()
            || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (!widget->isWindow())
            return false;
        WindowHold *hold = holdOf(widget);
        if (type == QEvent::Show && widget->isModal() && !hold)
            new WindowHold(widget);
        else if (type == QEvent::Hide)
            delete hold;
        return false;
    }
};

} // namespace

ModalOperation::ModalOperation()
{
    ++g_openOperations;
}

ModalOperation::~ModalOperation()
{
    if (--g_openOperations == 0)
        postRunWaiting();
}

bool ModalOperation::isOpen()
{
    return g_openOperations > 0;
}

void ModalOperation::runOrQueue(std::function<void()> task)
{
    if (!task)
        return;
    if (!isOpen() && waitingTasks().isEmpty()) {
        task();
        return;
    }
    waitingTasks().append(std::move(task));
    if (!isOpen())
        postRunWaiting();
}

int ModalOperation::waitingCount()
{
    return int(waitingTasks().size());
}

void ModalOperation::holdWhileModalWindowsShown()
{
    static QPointer<ModalWindowWatch> watch;
    QCoreApplication *app = QCoreApplication::instance();
    if (watch || !app)
        return;
    watch = new ModalWindowWatch(app);
    app->installEventFilter(watch);
}
