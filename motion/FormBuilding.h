#pragma once
// Small steps the hand-written designer forms of the motion editors share: a widget made with
// its object name (and, for the forms without layouts, its place), and combo boxes refilled.

#include <QComboBox>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace motion_forms {

template <class W>
W* placed(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

template <class W>
W* named(QWidget* parent, const char* name)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The box's entries become items: in place when the count is the same (the choice stays, as a
// language switch needs), else anew.
inline void refill(QComboBox* box, const QStringList& items)
{
    if (box->count() == items.size()) {
        for (int i = 0; i < items.size(); ++i)
            box->setItemText(i, items.at(i));
        return;
    }
    box->clear();
    box->addItems(items);
}

} // namespace motion_forms
