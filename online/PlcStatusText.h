#pragma once
// What the PLC status dialog makes of a link thread's answer text (run state, RUN/STOP result
// or failure). The tests are case-sensitive substring tests in a fixed order; the words "WORK"
// and "STOP" stay as they are in every translation, so both languages classify alike.

#include <QString>

struct PlcStatusAnswer
{
    enum Row {
        Empty = 1,         // nothing
        SwitchAtStop = 2,  // "STOP" and "WORK": the PLC's run switch refuses the change
        Run = 3,           // "WORK"
        Stop = 4,          // "STOP"
        Success = 5,       // "success" of a connection test: nothing
        Failure = 6        // anything else: label cleared, the text itself in a warning box
    };

    Row row = Empty;
    bool setsLabel = false;  // rows 2, 3, 4 and 6 set the state label ...
    QString label;           // ... to this text (empty for a failure)
};

PlcStatusAnswer classifyPlcStatusText(const QString &text);
