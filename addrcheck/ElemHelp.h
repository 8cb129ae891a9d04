#pragma once
// Help topic of each instruction: the page of the help file for an instruction code.

#include <QtGlobal>

struct ElemHelpTopic
{
    quint32 code;
    const char *mnemonic; // empty for the codes without a mnemonic
    const char *page;
};

// Every instruction code with a page of its own, in code order.
extern const ElemHelpTopic kElemHelpTopics[];
extern const int kElemHelpTopicCount;
// Pages of the compare operators 0..5 (=, <>, >=, <=, >, <).
extern const char *const kCompareHelpPages[6];
