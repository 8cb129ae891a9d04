#include "app/LanguageFollower.h"

#include <QEvent>
#include <QWidget>

#include <vector>

namespace {

// Child of the window, watching its events: a language change reaches a window as a
// QEvent::LanguageChange (Qt sends one to every window when a translator comes or goes).
// One per window, running its functions in the order they were given.
class LanguageFollower : public QObject
{
public:
    explicit LanguageFollower(QWidget *window) : QObject(window)
    {
        window->installEventFilter(this);
    }

    static LanguageFollower *of(QWidget *window)
    {
        for (QObject *child : window->children()) {
            if (auto *follower = dynamic_cast<LanguageFollower *>(child))
                return follower;
        }
        return new LanguageFollower(window);
    }

    void add(std::function<void()> apply) { m_apply.push_back(std::move(apply)); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::LanguageChange) {
            for (const auto &apply : m_apply)
                apply();
        }
        return false;
    }

private:
    std::vector<std::function<void()>> m_apply;
};

} // namespace

void followLanguage(QWidget *window, std::function<void()> apply)
{
    apply();
    onLanguageChange(window, std::move(apply));
}

void onLanguageChange(QWidget *window, std::function<void()> apply)
{
    LanguageFollower::of(window)->add(std::move(apply));
}
