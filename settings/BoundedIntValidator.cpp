#include "settings/BoundedIntValidator.h"

BoundedIntValidator::BoundedIntValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
}

QValidator::State BoundedIntValidator::validate(QString &input, int &pos) const
{
    const State state = QIntValidator::validate(input, pos);
    if (state != Intermediate || bottom() < 0)
        return state;
    // With a bottom of 0 or more, a number only grows as digits are added: above the top it
    // can never become acceptable.
    bool ok = false;
    const qlonglong value = input.trimmed().toLongLong(&ok);
    return ok && value > top() ? Invalid : state;
}
