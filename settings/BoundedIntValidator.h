#pragma once
// An integer validator for fields of non-negative numbers (register numbers, digital ranges)
// that refuses a number above its top as it is typed. QIntValidator lets such a number stand
// as intermediate text when it has no more digits than the top ("70000" under 65535), and a
// field read with toInt() would then store it.

#include <QIntValidator>

class BoundedIntValidator : public QIntValidator
{
public:
    BoundedIntValidator(int bottom, int top, QObject *parent);

    State validate(QString &input, int &pos) const override;
};
