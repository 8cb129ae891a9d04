#pragma once
// Small steps the hand-written designer forms of the motion editors share: a widget made with
// its object name (and, for the forms without layouts, its place), texts through the
// translation function, combo boxes refilled.

#include <QComboBox>
#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <initializer_list>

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

inline QString tr(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

inline void refill(QComboBox* box, const char* context, std::initializer_list<const char*> items)
{
    box->clear();
    for (const char* item : items)
        box->addItem(tr(context, item));
}

} // namespace motion_forms
